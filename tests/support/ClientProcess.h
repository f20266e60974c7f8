#pragma once

// Runs the client executable to its end and keeps what it wrote.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

struct ClientOutcome {
    int exitCode = -1;
    std::string out;  // the transcript
    std::string err;
};

// `args` and `env` are shell words; `timeoutSeconds` bounds a client that would not stop.
inline ClientOutcome RunClientProcess(const std::string& clientPath, const std::string& args,
                                      const std::string& errPath, const std::string& env = "",
                                      int timeoutSeconds = 60) {
    std::string command = "env " + env + " timeout " + std::to_string(timeoutSeconds) + " '" +
                          clientPath + "' " + args + " 2>'" + errPath + "'";
    ClientOutcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, n);
    int status = ::pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errPath);
    std::stringstream text;
    text << err.rdbuf();
    outcome.err = text.str();
    return outcome;
}

}  // namespace test_support
