#include "host/desktop/child_processes.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace host {
namespace {

// Starts the program with standard input from /dev/null, so that it never reads the app's
// terminal; its output goes where the app's does.
Result<pid_t> spawn(const std::vector<std::string>& args) {
    if (args.empty() || args.front().empty()) {
        return fail("no program to start");
    }
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The window ignores SIGPIPE; the programs it starts get the default action back.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        return fail(args.front() + ": " + std::strerror(error));
    }
    return pid;
}

int wait_for(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

} // namespace

Result<void> start_program(const std::vector<std::string>& argv) {
    auto pid = spawn(argv);
    if (!pid) {
        return fail(pid.error());
    }
    // Only this child is waited for, so other children of the process are left alone.
    std::thread([child = pid.value()] { (void)wait_for(child); }).detach();
    return {};
}

Result<int> run_program_and_wait(const std::vector<std::string>& argv) {
    auto pid = spawn(argv);
    if (!pid) {
        return fail(pid.error());
    }
    return wait_for(pid.value());
}

} // namespace host
