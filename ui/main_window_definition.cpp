// MainWindow as data: the window and its 20 controls in definition order, with every setting, and
// the three event bindings.
#include <cstdint>
#include <iterator>

#include "platform/runtime.h"
#include "platform/window_definition.h"
#include "ui/main_window_ids.h"
#include "ui/resource_ids.h"

namespace ui {
namespace {

using platform::ButtonSettings;
using platform::ComboBoxSettings;
using platform::EditBoxSettings;
using platform::EventBinding;
using platform::StoredFont;
using platform::TransLabelSettings;
using platform::Unit;
using platform::UnitKind;
using platform::WindowSettings;

// Colours are stored as 0x00BBGGRR, the Windows COLORREF order, so red is the lowest byte. In
// kResultBlue, 0x00C06000, the bytes read blue C0 = 192, green 60 = 96, red 0; typing a web-style
// RRGGBB value here would swap red and blue.
constexpr platform::Colour kBlack = 0x00000000;
constexpr platform::Colour kWhite = 0x00FFFFFF;
constexpr platform::Colour kRed = 0x000000FF;        // RGB(255,0,0)
constexpr platform::Colour kResultBlue = 0x00C06000;  // RGB(0,96,192)
constexpr platform::Colour kLowerHeadingBlue = 0x00FF8800;  // RGB(0,136,255)

// The value of GB2312_CHARSET in the Windows headers. Every font below takes it through FontOf,
// since the captions are Chinese.
constexpr uint8_t kGb2312Charset = 134;

// Every font of this window: a character height, a weight, GB2312, the default face.
constexpr StoredFont FontOf(int32_t height, int32_t weight) {
  // The height goes through unchanged, sign included. In a Windows LOGFONT a negative height asks
  // for the character height and a positive one for the taller cell height, so callers must hand
  // over the minus themselves.
  return StoredFont{.height = height, .width = 0, .escapement = 0, .orientation = 0, .weight = weight,
                    .italic = 0, .underline = 0, .strikeOut = 0, .charSet = kGb2312Charset,
                    .outPrecision = 0, .clipPrecision = 0, .quality = 0, .pitchAndFamily = 0,
                    .faceName = {}};
}

// Position, size and visibility are not here but in the window's own entry in kMainWindowUnits,
// which points at these settings. The icon id comes from resource_ids.h, so the resource script
// and this definition agree on it.
constexpr WindowSettings kWindowSettings{
    .border = platform::kBorderFixedWithTitle,
    .pictureMode = 1,
    .backColour = platform::kSystemButtonFace,
    .maximizeBox = false,
    .minimizeBox = true,
    .controlBox = true,
    .startPosition = platform::kStartCentred,
    .movable = true,
    .soundRepeat = 0,
    .enterMovesFocus = false,
    .escCloses = true,
    .f1Help = false,
    .helpContext = 0,
    .showInTaskBar = true,
    .freeMove = false,
    .shape = 0,
    .topmost = false,
    .keepTitleActive = false,
    .className = "",
    .backgroundPicture = {},
    .iconResource = IDI_FLOWCALC,
    .backgroundSound = {},
    .title = "Tavrolin流量计算器",
    .helpFile = "",
};

// --- Edit boxes: the input box and the read-only result box of each row.

constexpr EditBoxSettings EditBox(const char* text, platform::Colour textColour, bool readOnly) {
  // One flag decides two settings: readOnly picks the read-only input mode and also makes the box
  // multi-line. EditBox("0.3", kBlack, false) gives a single-line box in decimal mode, EditBox("",
  // kRed, true) an empty read-only multi-line one.
  return EditBoxSettings{
      .text = text,
      .textColour = textColour,
      .backColour = kWhite,
      .border = 1,
      .inputMode = readOnly ? platform::kInputModeReadOnly : platform::kInputModeDecimal,
      .multiLine = readOnly,
      .hideSelection = true,
      .maxLength = 0,
      .scrollBars = 0,
      .alignment = 0,
      .selectionStart = 0,
      .selectionLength = 0,
      .passwordChar = 0,
      .font = FontOf(-19, 700),
  };
}

// The numbers run in opposite directions in the two rows: the upper row goes from input 编辑框1 to
// result 编辑框2, the lower from input 编辑框4 to result 编辑框3. Inputs start with a sample value, results
// start empty.
constexpr EditBoxSettings kVelocityInputSettings = EditBox("0.3", kBlack, false);  // 编辑框1
constexpr EditBoxSettings kFlowResultSettings = EditBox("", kRed, true);           // 编辑框2
constexpr EditBoxSettings kVelocityResultSettings = EditBox("", kResultBlue, true);  // 编辑框3
constexpr EditBoxSettings kFlowInputSettings = EditBox("0.1", kBlack, false);     // 编辑框4

// --- Bore lists: the nominal bores in mm, each item's data the number its text shows.

constexpr const char* kBoreTexts[] = {
    "2",    "4",    "6",    "8",    "10",   "15",   "20",   "25",   "32",   "40",
    "50",   "65",   "80",   "100",  "125",  "150",  "200",  "250",  "300",  "350",
    "400",  "450",  "500",  "600",  "700",  "800",  "900",  "1000", "1100", "1200",
    "1300", "1400", "1500", "1600", "1700", "1800", "1900", "2000",
};
// Paired with kBoreTexts by position: entry 5 is "15" there and 15 here. A bore added, removed or
// moved in one array needs the same change at the same place in the other.
constexpr int32_t kBoreData[] = {
    2,    4,    6,    8,    10,   15,   20,   25,   32,   40,
    50,   65,   80,   100,  125,  150,  200,  250,  300,  350,
    400,  450,  500,  600,  700,  800,  900,  1000, 1100, 1200,
    1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000,
};
// Compares the counts only; two entries swapped in one array would still compile.
static_assert(std::size(kBoreTexts) == 38 && std::size(kBoreData) == 38);

// Both rows' lists point at this one object, so a change reaches both. Sorting stays off because
// the items are already in numeric order, while sorting them as text would put "10" before "2".
constexpr ComboBoxSettings kBoreListSettings{
    .type = platform::kComboDropDownList,
    .maxTextLength = 0,
    .selectionStart = 0,
    .selectionLength = 0,
    .autoSort = false,
    .rowSpacing = 1,
    .textColour = kBlack,
    .backColour = kWhite,
    .currentIndex = 0,
    .font = FontOf(-19, 700),
    .itemData = kBoreData,
    .contentText = "",
    .items = kBoreTexts,
    .dataSource = "",
    .dataColumn = "",
};

// --- Buttons.

constexpr ButtonSettings kCalculateButtonSettings{
    .type = 0,
    .horizontalAlignment = 1,
    .verticalAlignment = 1,
    .picture = {},
    .font = FontOf(-16, 700),
    .caption = "计算",
};

// --- Labels: row headings, column headings and units.

constexpr TransLabelSettings Label(const char* caption, int32_t height, platform::Colour textColour) {
  // Takes the height as a positive number and negates it here, unlike EditBox, which gives FontOf
  // a negative one. Label(..., 14, ...) therefore yields a font height of -14; passing -14 would
  // turn it into a cell height.
  return TransLabelSettings{
      .caption = caption,
      .textEffect = 0,
      .font = FontOf(-height, 400),
      .textColour = textColour,
      .alignment = 0,
      .wordWrap = false,
      .verticalAlignment = 1,
  };
}

constexpr TransLabelSettings kUpperHeadingSettings = Label("流速-流量 计算", 19, kRed);
constexpr TransLabelSettings kLowerHeadingSettings = Label("流速-流量 计算", 19, kLowerHeadingBlue);
// This and the four settings after it are each used by one label in the upper row and one in the
// lower, so editing a caption or colour changes both rows.
constexpr TransLabelSettings kBoreHeadingSettings = Label("口径", 19, kBlack);
constexpr TransLabelSettings kVelocityHeadingSettings = Label("流速", 19, kBlack);
constexpr TransLabelSettings kFlowHeadingSettings = Label("流量", 19, kBlack);
constexpr TransLabelSettings kVelocityUnitSettings = Label("m/s", 14, kBlack);
constexpr TransLabelSettings kFlowUnitSettings = Label("m3/h", 14, kBlack);

// --- The units.

struct Box {
  // The order matters because the unit table fills boxes by position: {319, 214, 80, 32} starts at
  // x 319 and ends at 399, just left of the result box at 420.
  int32_t left, top, width, height;
};

constexpr Unit Control(UnitKind kind, const char* name, uint32_t id, Box box, bool tabStop) {
  // Fills what all controls have in common, with the window as direct parent. No settings pointer
  // is set, so each helper below must add the one that matches its kind. Every tabIndex is 0, so
  // that field does not rank the controls.
  return Unit{.kind = kind, .name = name, .id = id, .left = box.left, .top = box.top, .width = box.width,
              .height = box.height, .visible = true, .disabled = false, .mousePointer = 0, .tag = "",
              .parent = kWindowUnit, .tabStop = tabStop, .tabIndex = 0};
}

constexpr Unit LabelUnit(const char* name, uint32_t id, Box box, const TransLabelSettings& settings) {
  Unit unit = Control(UnitKind::TransLabel, name, id, box, false);
  // Keeps the address, not a copy, so the settings must be a constant with static storage. A
  // temporary Label(...) passed here would stop kMainWindowUnits from being a constant expression
  // and fail to compile.
  unit.transLabel = &settings;
  return unit;
}

constexpr Unit EditUnit(const char* name, uint32_t id, Box box, const EditBoxSettings& settings) {
  // Read-only result boxes are tab stops too, since the flag does not depend on the settings.
  Unit unit = Control(UnitKind::EditBox, name, id, box, true);
  unit.editBox = &settings;
  return unit;
}

constexpr Unit ComboUnit(const char* name, uint32_t id, Box box) {
  Unit unit = Control(UnitKind::ComboBox, name, id, box, true);
  unit.comboBox = &kBoreListSettings;
  return unit;
}

constexpr Unit ButtonUnit(const char* name, uint32_t id, Box box) {
  Unit unit = Control(UnitKind::Button, name, id, box, true);
  unit.button = &kCalculateButtonSettings;
  return unit;
}

// The window comes first, then the lower row's controls ahead of most of the upper row's. The
// tests list the expected controls in this same order, so moving an entry means changing them too.
// Coordinates are written out per control: the lower row sits about 136 below the upper, but x
// differs by one, as with the inputs at 190,83 and 189,219.
constexpr Unit kMainWindowUnits[] = {
    Unit{.kind = UnitKind::Window, .name = "", .id = kWindowUnit, .left = 50, .top = 50, .width = 600,
         .height = 400, .visible = true, .disabled = false, .mousePointer = 0, .tag = "", .parent = 0,
         .tabStop = false, .tabIndex = 0, .window = &kWindowSettings},
    LabelUnit("透明标签12", kLowerHeading, {232, 152, 100, 24}, kLowerHeadingSettings),
    LabelUnit("透明标签11", kUpperHeading, {224, 24, 100, 24}, kUpperHeadingSettings),
    ButtonUnit("按钮2", kLowerButton, {319, 214, 80, 32}),
    LabelUnit("透明标签4", kLowerFlowUnit, {282, 220, 32, 16}, kFlowUnitSettings),
    LabelUnit("透明标签5", kLowerVelocityUnit, {526, 222, 32, 16}, kVelocityUnitSettings),
    EditUnit("编辑框3", kVelocityResult, {420, 218, 100, 25}, kVelocityResultSettings),
    EditUnit("编辑框4", kFlowInput, {189, 219, 80, 25}, kFlowInputSettings),
    ComboUnit("组合框2", kLowerBoreList, {64, 219, 80, 25}),
    LabelUnit("透明标签6", kLowerVelocityHeading, {451, 196, 50, 16}, kVelocityHeadingSettings),
    LabelUnit("透明标签9", kLowerBoreHeading, {80, 195, 50, 16}, kBoreHeadingSettings),
    LabelUnit("透明标签10", kLowerFlowHeading, {213, 195, 50, 16}, kFlowHeadingSettings),
    ButtonUnit("按钮1", kUpperButton, {320, 78, 80, 32}),
    LabelUnit("透明标签8", kUpperVelocityUnit, {283, 84, 32, 16}, kVelocityUnitSettings),
    LabelUnit("透明标签7", kUpperFlowUnit, {527, 86, 32, 16}, kFlowUnitSettings),
    EditUnit("编辑框2", kFlowResult, {421, 82, 100, 25}, kFlowResultSettings),
    EditUnit("编辑框1", kVelocityInput, {190, 83, 80, 25}, kVelocityInputSettings),
    ComboUnit("组合框1", kUpperBoreList, {65, 83, 80, 25}),
    LabelUnit("透明标签3", kUpperFlowHeading, {452, 60, 50, 16}, kFlowHeadingSettings),
    LabelUnit("透明标签2", kUpperBoreHeading, {81, 59, 50, 16}, kBoreHeadingSettings),
    LabelUnit("透明标签1", kUpperVelocityHeading, {214, 59, 50, 16}, kVelocityHeadingSettings),
};
static_assert(std::size(kMainWindowUnits) == 21, "the window and its 20 controls");

// Routines are bound by name, so each string must match an entry in the program's routine table.
// Edit boxes and lists have no binding: changing a bore or a value runs none of these routines
// until that row's button fires its event.
constexpr EventBinding kMainWindowBindings[] = {
    {kWindowUnit, platform::kEventMain, kMainWindowCreated},
    {kUpperButton, platform::kEventMain, kCalcFlowFromVelocity},
    {kLowerButton, platform::kEventMain, kCalcVelocityFromFlow},
};

constexpr platform::WindowDefinition kWindows[] = {
    {kMainWindow, kMainWindowUnits, kMainWindowBindings},
};

constexpr platform::Definition kDefinition{platform::kDefinitionFormat, kWindows};

}  // namespace
}  // namespace ui

// Defined outside namespace ui because platform declares it; this is how the runtime reaches the
// window data without naming anything in ui. The reference stays valid for the whole run, and the
// data is constant-initialised, so it is ready before any dynamic initialisation.
const platform::Definition& platform::CompiledDefinition() { return ui::kDefinition; }
