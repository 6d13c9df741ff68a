#pragma once
// The desktop opener: runs xdg-open with the address as its one argument (an argument vector,
// no shell). The child's stdin and stdout go to /dev/null so it can never write into the
// automation driver's stream; finished children are reaped without blocking.
#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/platform/address_opener.h"

namespace st::platform {

class SpawnOpener final : public AddressOpener {
public:
    // program is looked up on PATH unless it holds a '/'.
    explicit SpawnOpener(std::string program = "xdg-open");
    ~SpawnOpener() override;
    SpawnOpener(const SpawnOpener&) = delete;
    SpawnOpener& operator=(const SpawnOpener&) = delete;

    bool Open(const std::string& address) override;

    // Blocks until every child has ended (tests, shutdown). Returns how many ended with status 0.
    int WaitForChildren();

private:
    void ReapFinished();

    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace st::platform
