#pragma once
// One fuzz target per file. Built by the fuzz preset (clang), ST_FUZZ_TARGET is libFuzzer's
// entry point; built into the normal test suite (gcc, ASan + UBSan), it registers the target
// with fuzz_replay, which runs every kept input (corpus and crashers) through it.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace st::fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);
bool RegisterTarget(std::string_view name, Target target);

}  // namespace st::fuzz

#ifdef ST_FUZZ_REPLAY
#define ST_FUZZ_TARGET(name)                                                                    \
    static int FuzzOne_##name(const std::uint8_t* data, std::size_t size);                      \
    [[maybe_unused]] static const bool kRegistered_##name =                                     \
        ::st::fuzz::RegisterTarget(#name, &FuzzOne_##name);                                     \
    static int FuzzOne_##name(const std::uint8_t* data, std::size_t size)
#else
#define ST_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#endif
