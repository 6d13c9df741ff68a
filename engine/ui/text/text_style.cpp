/*
 * Splits an alignment into one factor per axis, so that layout can place text by multiplying the
 * free space: with 40 pixels free, the factors 0, 0.5 and 1 put 0, 20 and 40 before it.
 */
#include "engine/ui/text/text_style.h"

namespace st {

float HorizontalAlignFactor(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter: return 0.5f;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight: return 1.0f;
        // Values outside the enum also land here.
        default: return 0.0f;
    }
}

float VerticalAlignFactor(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::MiddleLeft:
        case TextAlignment::MiddleCenter:
        case TextAlignment::MiddleRight: return 0.5f;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

}  // namespace st
