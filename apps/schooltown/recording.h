#pragma once
// Recordings of a run (--record FILE, --replay FILE): the settings that decide the run and
// every input event the game consumed, device or injected, with the frame it arrived in, plus
// the driver requests that change the game without an input event (press, set, call, ...).
//
// One JSON object per line:
//   {"recording":1,"scene":"GameScene","fixed_dt":0.016667,"seed":0}     first line
//   {"frame":12,"input":{"type":"touch","id":0,"phase":"down","x":160,"y":450}}
//   {"frame":12,"input":{"type":"key","key":"W","down":true}}
//   {"frame":12,"input":{"type":"pointer","phase":"move","x":5,"y":6,"button":0,"motion":[1,2]}}
//   {"frame":12,"input":{"type":"axis","axis":"Horizontal","value":0.5}}   value null: cleared
//   {"frame":30,"request":{"cmd":"press","path":"Canvas/Menu/GoHome"}}
//   {"frame":31,"dt":0.0171}            a frame's length, when the run was not deterministic
//   {"frame":600,"end":true}            last line of a finished run
// "frame" is the number of frames run when the entry arrived: it applies before the next one.
// Every line is flushed as it is written, so a run that crashes leaves what it did.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/input_event.h"

namespace st::app {

struct RecordingHeader {
    std::string scene;  // empty: the run loaded its scenes by request
    float fixed_dt = 1.0f / 60.0f;
    std::uint64_t seed = 0;  // the game draws no random numbers yet; kept for when it does
};

struct RecordingEntry {
    long long frame = 0;
    std::optional<InputEvent> input;
    std::optional<nlohmann::json> request;
    std::optional<float> dt;
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordingEntry> entries;  // in the order they arrived
    std::optional<long long> end_frame;   // missing when the recorded run did not finish
};

nlohmann::json InputEventToJson(const InputEvent& event);
// The event, or nullopt with *error set.
std::optional<InputEvent> InputEventFromJson(const nlohmann::json& j, std::string* error);

class Recorder {
public:
    // Creates (truncates) the file and writes the header; null with *error set when it cannot.
    static std::unique_ptr<Recorder> Create(const std::filesystem::path& file, const RecordingHeader& header,
                                            std::string* error);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void Input(long long frame, const InputEvent& event);
    void Request(long long frame, const nlohmann::json& request);
    void FrameTime(long long frame, float dt);
    void End(long long frame);

private:
    explicit Recorder(std::FILE* file) : file_(file) {}
    void Line(const nlohmann::json& line);
    std::FILE* file_;
    bool ended_ = false;
};

inline constexpr std::uintmax_t kMaxRecordingBytes = 256u << 20;

// Reads a recording; nullopt with *error set ("FILE:LINE: what") when it is not one.
std::optional<Recording> LoadRecording(const std::filesystem::path& file, std::string* error);

// Driver requests that change the game without an input event: these are recorded.
bool IsRecordedRequest(const std::string& cmd);

}  // namespace st::app
