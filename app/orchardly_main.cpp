// orchardly: the game's executable. See `orchardly --help`.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_run.hpp"
#include "app/data_folder.hpp"
#include "app/exit_codes.hpp"
#include "app/window/app_options.hpp"
#include "app/window/game_app.hpp"
#include "platform/time/wall_clock.hpp"

int main(int argc, char** argv) {
    Orchardly::NameDataFolder();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    Orchardly::AppOptions options;
    try {
        options = Orchardly::ParseOptions(arguments);
    } catch (const std::exception& error) {
        std::cerr << "orchardly: " << error.what() << " (see orchardly --help)\n";
        return ExitCodes::Usage;
    }
    if (options.help) {
        std::cout << Orchardly::Usage();
        return ExitCodes::Done;
    }
    // A folder that isn't there is said so before any mode starts loading from it.
    if (std::string problem = Orchardly::AssetsProblem(options); !problem.empty()) {
        std::cerr << "orchardly: " << problem << "\n";
        return ExitCodes::Failed;
    }
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string programPath = error ? std::string(argv[0]) : program.string();
    if (options.autoplay) return Orchardly::Autoplay::RunAutoplay(options, programPath, std::cout, std::cerr);
    // The player's own clock: crops grow while the game is closed.
    Platform::WallClock::UseSource(&Platform::WallClock::SystemMilliseconds);
    return Orchardly::RunGame(options, programPath, std::cerr);
}
