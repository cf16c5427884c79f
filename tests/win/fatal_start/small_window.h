/*
 * Supplies the constant window that the failure definitions share. kUnits holds a single window
 * unit pointing at kSettings, and each program wraps it in its own window definition.
 */
#pragma once
// A small window for the definitions of the start-failure programs: one window unit, no controls.
#include "platform/window_definition.h"

namespace fatal_start {

inline constexpr platform::WindowSettings kSettings{
    .border = platform::kBorderFixedWithTitle, .pictureMode = 1, .backColour = platform::kSystemButtonFace,
    .maximizeBox = false, .minimizeBox = true, .controlBox = true, .startPosition = platform::kStartCentred,
    .movable = true, .soundRepeat = 0, .enterMovesFocus = false, .escCloses = true, .f1Help = false,
    .helpContext = 0, .showInTaskBar = true, .freeMove = false, .shape = 0, .topmost = false,
    .keepTitleActive = false, .className = "", .backgroundPicture = {}, .iconResource = 0,
    .backgroundSound = {}, .title = "small", .helpFile = ""};

// The binding in unreadable_definition.cpp names this id, so the two must change together;
// otherwise that program's binding would point at no unit, besides naming a missing routine.
inline constexpr platform::Unit kUnits[] = {
    {.kind = platform::UnitKind::Window, .name = "", .id = 0x06010000, .left = 50, .top = 50, .width = 300,
     .height = 200, .visible = true, .disabled = false, .mousePointer = 0, .tag = "", .parent = 0,
     .tabStop = false, .tabIndex = 0, .window = &kSettings},
};

}  // namespace fatal_start
