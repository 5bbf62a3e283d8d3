// Runs a built command-line tool for the tool tests and captures what it printed and how it ended.

#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace ToolTest {

struct RunResult {
    int status = -1;  // the exit status, or -1 when the tool did not start or did not exit
    std::string out;
    std::string err;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// An environment for a child: "NAME=value" entries.
using Environment = std::vector<std::string>;

// A started tool: its process and the folder its output goes to.
struct StartedTool {
    pid_t pid = -1;  // -1 when it did not start
    std::filesystem::path folder;
};

// Starts the program with exactly these arguments (no shell), its two output streams going to
// "out" and "err" in the given folder, which must exist; in `workingDirectory` when one is given.
// The child gets this process's environment, or exactly `environment` when one is given, and the
// default handling of SIGINT and SIGTERM whatever this process does with them.
inline StartedTool StartTool(const std::string& program, const std::filesystem::path& folder,
                             const std::vector<std::string>& arguments,
                             const std::filesystem::path& workingDirectory = {},
                             const Environment* environment = nullptr) {
    const std::filesystem::path outPath = folder / "out";
    const std::filesystem::path errPath = folder / "err";

    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    Environment envCopy = environment != nullptr ? *environment : Environment{};
    std::vector<char*> envp;
    for (auto& entry : envCopy) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!workingDirectory.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    StartedTool started{-1, folder};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(),
                    environment != nullptr ? envp.data() : environ) == 0) {
        started.pid = child;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

// Waits for a started tool to end and reads what it printed.
inline RunResult WaitForTool(const StartedTool& started) {
    RunResult result;
    if (started.pid > 0) {
        int raw = 0;
        waitpid(started.pid, &raw, 0);
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    result.out = ReadFile(started.folder / "out");
    result.err = ReadFile(started.folder / "err");
    return result;
}

// Runs the program as StartTool does and waits for it.
inline RunResult RunTool(const std::string& program, const std::filesystem::path& folder,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDirectory = {},
                         const Environment* environment = nullptr) {
    return WaitForTool(StartTool(program, folder, arguments, workingDirectory, environment));
}

}  // namespace ToolTest
