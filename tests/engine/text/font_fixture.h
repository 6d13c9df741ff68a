#pragma once
// The installed default fonts, loaded once per test program.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/text/font_system.h"

namespace st::test {

inline const FontSystem* DefaultFonts() {
    static const std::unique_ptr<FontSystem> fonts = [] {
        std::string error;
        auto loaded = FontSystem::LoadDefault(&error);
        EXPECT_TRUE(loaded) << error;
        return loaded;
    }();
    return fonts.get();
}

}  // namespace st::test
