/*
 * Ties a uniquely named directory's lifetime to an object that builds paths inside it.
 */
#include "tests/support/temp_folder.hpp"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace KestrelTest {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrel-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot create a temporary folder");
    _path = buffer.data();
}

TempFolder::~TempFolder() {
    // Without an error code, a failed removal would throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

// Only joins paths; creates no file.
std::string TempFolder::File(const std::string& name) const {
    return (std::filesystem::path(_path) / name).string();
}

}  // namespace KestrelTest
