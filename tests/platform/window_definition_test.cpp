// The window definition: the program's own passes the check, and each kind of defect is found.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/window_definition.h"
#include "ui/main_window_ids.h"

namespace {

using platform::DefinitionFault;
using platform::Unit;
using platform::UnitKind;

// Stands in for the real routines, as the check needs an address that is not null and these tests
// raise no events.
void Nothing() {}

const platform::NamedRoutine kRoutines[] = {
    {ui::kMainWindowCreated, Nothing},
    {ui::kCalcFlowFromVelocity, Nothing},
    {ui::kCalcVelocityFromFlow, Nothing},
};

// A reference into the compiled definition itself, so tests that change something work on copies
// of its units and settings. front() needs at least one window in the definition.
const platform::WindowDefinition& MainWindow() { return platform::CompiledDefinition().windows.front(); }

TEST(WindowDefinition, TheProgramsDefinitionPassesTheCheck) {
  EXPECT_EQ(platform::CheckDefinition(platform::CompiledDefinition(), kRoutines), DefinitionFault::None);
}

// The window unit stands at place 0, which makes 21 units for 20 controls, and subspan(1) leaves
// the controls alone.
TEST(WindowDefinition, HoldsTheWindowThenTwentyControlsWithTheirStoredFonts) {
  const platform::WindowDefinition& window = MainWindow();
  EXPECT_EQ(window.windowId, ui::kMainWindow);
  ASSERT_EQ(window.units.size(), 21u);
  EXPECT_EQ(window.units[0].id, ui::kWindowUnit);
  EXPECT_STREQ(window.units[0].window->title, "Tavrolin流量计算器");

  // Every font as the 60-byte LOGFONT holds it: GB2312, the default face, and the height and weight of
  // the control's kind.
  for (const Unit& unit : window.units.subspan(1)) {
    SCOPED_TRACE(unit.id);
    // Stays null for a unit of kind Window or of a kind not listed below, so a stray unit among
    // the controls fails the assertion after the switch instead of being dereferenced.
    const platform::StoredFont* font = nullptr;
    int32_t height = 0, weight = 0;
    switch (unit.kind) {
      case UnitKind::EditBox: font = &unit.editBox->font, height = -19, weight = 700; break;
      case UnitKind::ComboBox: font = &unit.comboBox->font, height = -19, weight = 700; break;
      case UnitKind::Button: font = &unit.button->font, height = -16, weight = 700; break;
      case UnitKind::TransLabel:
        font = &unit.transLabel->font, weight = 400;
        // Labels come in two font sizes, told apart by their box: those 24 high or 50 wide have
        // the larger font of height -19, the others -14.
        height = unit.height == 24 || unit.width == 50 ? -19 : -14;
        break;
      case UnitKind::Window: break;
    }
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->height, height);
    EXPECT_EQ(font->weight, weight);
    EXPECT_EQ(font->charSet, 134);
    EXPECT_EQ(font->faceName[0], '\0');
    // The OR is zero only if each of the fields is zero, so one comparison covers them all.
    EXPECT_EQ(font->width | font->escapement | font->orientation, 0);
    EXPECT_EQ(font->italic | font->underline | font->strikeOut | font->quality, 0);
  }
}

// TabRingOrder returns places within the span it is given, not unit ids, so each place is looked
// up in the same span of controls.
TEST(WindowDefinition, TheTabRingRunsByTabIndexThenAgainstDefinitionOrder) {
  const auto controls = MainWindow().units.subspan(1);
  std::vector<uint32_t> ring;
  for (const size_t place : platform::TabRingOrder(controls)) ring.push_back(controls[place].id);
  EXPECT_EQ(ring, (std::vector<uint32_t>{ui::kUpperBoreList, ui::kVelocityInput, ui::kFlowResult, ui::kUpperButton,
                                         ui::kLowerBoreList, ui::kFlowInput, ui::kVelocityResult, ui::kLowerButton}));

  // With tab indices of their own: the smaller index first, equal ones from the last defined.
  std::vector<Unit> units(controls.begin(), controls.begin() + 4);  // 透明标签12, 透明标签11, 按钮2, 透明标签4
  // Places 1 and 2 share index 1, so the later defined 2 comes first, then 1, then 0 with index 2.
  // Place 3 has the smallest index but is no tab stop and is left out, which gives {2, 1, 0}.
  units[0].tabStop = true, units[0].tabIndex = 2;
  units[1].tabStop = true, units[1].tabIndex = 1;
  units[2].tabIndex = 1;
  units[3].tabStop = false, units[3].tabIndex = 0;
  EXPECT_EQ(platform::TabRingOrder(units), (std::vector<size_t>{2, 1, 0}));
}

// A copy of the program's definition that a test may damage.
struct DefinitionCopy {
  // The vectors own what the spans of the finished definition view, and some units point at the
  // settings members below. A DefinitionCopy must therefore stay where it is: a copy of it would
  // still point into the first one.
  std::vector<Unit> units;
  std::vector<platform::EventBinding> bindings;
  std::vector<platform::WindowDefinition> windows;
  platform::TransLabelSettings label;
  platform::EditBoxSettings edit;
  platform::ComboBoxSettings combo;
  platform::WindowSettings settings;
  std::vector<const char*> items;
  uint32_t format = platform::kDefinitionFormat;

  // Copying the units copies only their pointers to the settings, which still lead to the compiled
  // definition. The window's settings are copied here for that reason; those of a label, edit box
  // or combo box are copied when a damage asks for them.
  DefinitionCopy() {
    const platform::WindowDefinition& real = MainWindow();
    units.assign(real.units.begin(), real.units.end());
    bindings.assign(real.bindings.begin(), real.bindings.end());
    settings = *units[0].window;
    units[0].window = &settings;
    // The empty spans mean "not set yet". Definition() fills them in after the damage, because
    // adding to a vector may move its elements and leave an earlier span dangling.
    windows.push_back({real.windowId, {}, {}});
  }
  // The unit of a kind with a modifiable copy of its settings.
  Unit& LabelUnit() {
    // Place 1 is the first control, which has to be a label: its transLabel is dereferenced
    // without a check.
    Unit& unit = units[1];
    label = *unit.transLabel;
    unit.transLabel = &label;
    return unit;
  }
  Unit& EditUnit() { return Find(ui::kVelocityInput, [&](Unit& u) { edit = *u.editBox, u.editBox = &edit; }); }
  Unit& ComboUnit() {
    // The item list needs a copy of its own besides the settings, as the settings hold only a span
    // over the program's items. Pointing that span at the vector lets a damage replace a single
    // item.
    return Find(ui::kUpperBoreList, [&](Unit& u) {
      combo = *u.comboBox;
      items.assign(combo.items.begin(), combo.items.end());
      combo.items = items;
      u.comboBox = &combo;
    });
  }
  // Looks the unit up by id, so these damages do not depend on its place, and gives it its own
  // settings before handing it out.
  Unit& Find(uint32_t id, const std::function<void(Unit&)>& copySettings) {
    for (Unit& unit : units) {
      if (unit.id == id) {
        copySettings(unit);
        return unit;
      }
    }
    // Ends the test if the id has gone from the definition, rather than returning a unit the
    // damage was not meant for.
    throw std::logic_error("no such unit");
  }
  // The result only views this object's vectors: it is valid as long as the object lives and the
  // vectors are not changed.
  platform::Definition Definition() {
    // Windows that a damage did not give units or bindings of their own take the copy's.
    for (platform::WindowDefinition& window : windows) {
      // The test is for a null pointer, not for a length of zero, so a damage can give a window a
      // list that is empty on purpose.
      if (window.units.data() == nullptr) window.units = units;
      if (window.bindings.data() == nullptr) window.bindings = bindings;
    }
    return {format, windows};
  }
};

// One row of the table below: damage breaks a sound copy in one way, and fault is what the check
// must then report.
struct Defect {
  const char* what;
  std::function<void(DefinitionCopy&)> damage;
  DefinitionFault fault;
};

TEST(WindowDefinition, EachKindOfDefectIsFound) {
  // Fills the whole face name, the last place included, so that no terminating zero is left.
  const platform::StoredFont unterminated = [] {
    platform::StoredFont font{};
    for (char& c : font.faceName) c = 'A';
    return font;
  }();
  // The check returns a single fault, so a row also fixes which one wins when a damage breaks two
  // rules. Unit 5 turned into a Window still has a control's settings, yet SecondWindowUnit is
  // expected and not SettingsDoNotMatchKind.
  const Defect defects[] = {
      {"another format", [](DefinitionCopy& d) { d.format = 0x12345678; }, DefinitionFault::BadFormat},
      {"window id 0", [](DefinitionCopy& d) { d.windows[0].windowId = 0; }, DefinitionFault::MissingWindowId},
      {"two windows of one id", [](DefinitionCopy& d) { d.windows.push_back(d.windows[0]); },
       DefinitionFault::DuplicateWindowId},
      {"a window without units",
       [](DefinitionCopy& d) {
         // Length 0 but a pointer that is not null, so Definition() leaves this list empty instead
         // of filling in the copy's units.
         d.windows.push_back({0x52010002, std::span<const Unit>(d.units.data(), 0), d.bindings});
       },
       DefinitionFault::NoUnits},
      {"a control first", [](DefinitionCopy& d) { std::swap(d.units[0], d.units[1]); },
       DefinitionFault::FirstUnitNotWindow},
      {"a second window unit", [](DefinitionCopy& d) { d.units[5].kind = UnitKind::Window; },
       DefinitionFault::SecondWindowUnit},
      {"an unknown kind", [](DefinitionCopy& d) { d.units[3].kind = static_cast<UnitKind>(99); },
       DefinitionFault::UnknownKind},
      {"a kind without its settings", [](DefinitionCopy& d) { d.EditUnit().editBox = nullptr; },
       DefinitionFault::SettingsDoNotMatchKind},
      {"a kind with another kind's settings", [](DefinitionCopy& d) { d.EditUnit().kind = UnitKind::Button; },
       DefinitionFault::SettingsDoNotMatchKind},
      {"a unit with the settings of two kinds", [](DefinitionCopy& d) { d.EditUnit().button = d.units[3].button; },
       DefinitionFault::SettingsDoNotMatchKind},
      {"two units of one id", [](DefinitionCopy& d) { d.units[4].id = d.units[9].id; },
       DefinitionFault::DuplicateUnitId},
      {"unit id 0", [](DefinitionCopy& d) { d.units[7].id = 0; }, DefinitionFault::MissingUnitId},
      {"a control under another parent", [](DefinitionCopy& d) { d.units[2].parent = ui::kUpperButton; },
       DefinitionFault::BadParent},
      {"a unit without a name", [](DefinitionCopy& d) { d.units[6].name = nullptr; }, DefinitionFault::MissingText},
      {"a label without its caption", [](DefinitionCopy& d) { d.LabelUnit(), d.label.caption = nullptr; },
       DefinitionFault::MissingText},
      {"a list item missing", [](DefinitionCopy& d) { d.ComboUnit(), d.items[20] = nullptr; },
       DefinitionFault::MissingText},
      {"a window without its title", [](DefinitionCopy& d) { d.settings.title = nullptr; },
       DefinitionFault::MissingText},
      {"a face name without its end", [&](DefinitionCopy& d) { d.EditUnit(), d.edit.font = unterminated; },
       DefinitionFault::BadFont},
      {"a negative width", [](DefinitionCopy& d) { d.units[8].width = -1; }, DefinitionFault::BadSize},
      {"a sizable frame", [](DefinitionCopy& d) { d.settings.border = 3; }, DefinitionFault::UnsupportedSetting},
      {"a class of its own", [](DefinitionCopy& d) { d.settings.className = "MyClass"; },
       DefinitionFault::UnsupportedSetting},
      {"a binding to a unit not in the window",
       [](DefinitionCopy& d) { d.bindings.push_back({0x16019999, 0, ui::kMainWindowCreated}); },
       DefinitionFault::BindingToUnknownUnit},
      {"a binding to an unknown routine", [](DefinitionCopy& d) { d.bindings[1].routine = "CalcSomethingElse"; },
       DefinitionFault::BindingToUnknownRoutine},
      {"a binding without a routine", [](DefinitionCopy& d) { d.bindings[2].routine = nullptr; },
       DefinitionFault::BindingToUnknownRoutine},
      {"one event bound twice",
       [](DefinitionCopy& d) { d.bindings.push_back({ui::kUpperButton, 0, ui::kCalcVelocityFromFlow}); },
       DefinitionFault::DuplicateBinding},
  };
  for (const Defect& defect : defects) {
    SCOPED_TRACE(defect.what);
    // An undamaged copy is checked first, so that a fault found afterwards comes from the damage
    // and not from the copying. Each row then damages a fresh copy, and no defect carries over to
    // the next.
    DefinitionCopy copy;
    EXPECT_EQ(platform::CheckDefinition(copy.Definition(), kRoutines), DefinitionFault::None) << "before the damage";
    DefinitionCopy damaged;
    defect.damage(damaged);
    EXPECT_EQ(platform::CheckDefinition(damaged.Definition(), kRoutines), defect.fault);
  }
}

// A name without a row and a row without an address count as the same fault, since neither gives
// the event a function to call.
TEST(WindowDefinition, BindingsNeedTheirRoutinesInTheTable) {
  const platform::NamedRoutine withoutConversions[] = {{ui::kMainWindowCreated, Nothing}};
  EXPECT_EQ(platform::CheckDefinition(platform::CompiledDefinition(), withoutConversions),
            DefinitionFault::BindingToUnknownRoutine);
  const platform::NamedRoutine withoutAddresses[] = {
      {ui::kMainWindowCreated, Nothing}, {ui::kCalcFlowFromVelocity, nullptr}, {ui::kCalcVelocityFromFlow, Nothing}};
  EXPECT_EQ(platform::CheckDefinition(platform::CompiledDefinition(), withoutAddresses),
            DefinitionFault::BindingToUnknownRoutine);
}

}  // namespace
