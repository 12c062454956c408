#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
    std::string file;  // relative to the source tree
    std::string target;
};

/// Every `#include` of the C++ files below `folder` (relative to the source tree).
std::vector<Include> IncludesBelow(const std::string& folder) {
    const fs::path root(KESTREL_SOURCE_DIR);
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp")) continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line))
            if (std::regex_search(line, match, include))
                found.push_back({fs::relative(entry.path(), root).string(), match[1]});
    }
    return found;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// The GL renderer is the top of the engine: only it reaches GL, and nothing of the engine below
// it names it. The UI and input stand beside the render model, not on it (the screen is theirs).
TEST(RenderLayering, OnlyTheGlRendererReachesGlAndNothingBelowNamesIt) {
    std::vector<Include> includes = IncludesBelow("platform");
    ASSERT_FALSE(includes.empty());
    for (const Include& include : includes) {
        bool inGl = StartsWith(include.file, "platform/render_gl/");
        bool gl = StartsWith(include.target, "GLES") || StartsWith(include.target, "EGL/") ||
                  StartsWith(include.target, "GLFW/") || StartsWith(include.target, "emscripten");
        if (!inGl) {
            EXPECT_FALSE(gl) << include.file << " includes " << include.target;
            EXPECT_FALSE(StartsWith(include.target, "platform/render_gl/"))
                << include.file << " includes " << include.target;
        }
        if (StartsWith(include.file, "platform/ui/") || StartsWith(include.file, "platform/input/")) {
            EXPECT_FALSE(StartsWith(include.target, "platform/render/"))
                << include.file << " includes " << include.target;
        }
    }
}
