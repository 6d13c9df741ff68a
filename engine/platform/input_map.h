#pragma once
// The keyboard bindings of the named axes and buttons, as key names. The input layer gives the
// names their meaning; here they are only data.
#include <map>
#include <string>
#include <vector>

namespace st::platform {

struct InputAxisKeys {
    std::vector<std::string> negative;  // keys that push the axis towards -1
    std::vector<std::string> positive;  // keys that push it towards +1
    std::string pad;                    // a controller stick axis ("PadLeftX", ...), or empty
};

struct InputMap {
    std::map<std::string, InputAxisKeys> axes;               // e.g. "Horizontal"
    std::map<std::string, std::vector<std::string>> buttons;  // e.g. "Jump" -> {"Space"}
};

}  // namespace st::platform
