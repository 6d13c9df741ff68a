#pragma once
// Runs `schooltown --drive` as a child process and talks JSON lines with it, for end-to-end
// tests. No shell: the program is started with posix_spawn and two pipes.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace st::e2e {

std::string ProgramPath();  // the built schooltown

class DriverProcess {
public:
    // extra: more arguments after --drive; env: extra NAME=VALUE entries; stderr_file: where
    // the program's stderr goes (empty: this process's stderr).
    explicit DriverProcess(std::vector<std::string> extra = {}, std::vector<std::string> env = {},
                           const std::string& stderr_file = {});
    ~DriverProcess();
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    bool started() const { return pid_ > 0; }
    int pid() const { return pid_; }
    // Sends one request line and waits for its reply (up to timeout_seconds).
    nlohmann::json Request(const nlohmann::json& request, double timeout_seconds = 120);
    nlohmann::json RequestRaw(const std::string& line, double timeout_seconds = 120);
    // Closes stdin and waits for the exit code (-1 on a signal or timeout).
    int Finish(double timeout_seconds = 30);
    // Waits for the exit code without closing stdin (-1 on a signal or timeout).
    int Wait(double timeout_seconds = 30);
    void Signal(int signal);

private:
    int pid_ = -1;
    int to_child_ = -1;
    int from_child_ = -1;
    std::string buffer_;
};

}  // namespace st::e2e
