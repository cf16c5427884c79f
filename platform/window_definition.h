#pragma once
// The window definition: constant data that describes each window of the program with its units
// (the window itself and its controls), every setting of each unit and the event bindings, which
// name the program's routines. The runtime checks a definition and builds its tables from it.
// Texts are code page 936 byte strings. Nothing here depends on Windows.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/unit_properties.h"

namespace platform {

// A routine of the program: bound to an event, or run at the end.
using Routine = void (*)();

// The program's routines by name, against which RuntimeInit resolves the bindings.
struct NamedRoutine {
  const char* name;
  Routine routine;
};

enum class UnitKind : uint32_t {
  Window = 1,
  EditBox = 2,
  ComboBox = 3,
  Button = 4,
  TransLabel = 5,
};

// A Windows LOGFONT in its 60-byte ANSI form, exactly as the definition stores it.
struct StoredFont {
  int32_t height;  // negative: character height in pixels, internal leading not included
  int32_t width;
  int32_t escapement;
  int32_t orientation;
  int32_t weight;
  uint8_t italic;
  uint8_t underline;
  uint8_t strikeOut;
  uint8_t charSet;
  uint8_t outPrecision;
  uint8_t clipPrecision;
  uint8_t quality;
  uint8_t pitchAndFamily;
  char faceName[32];  // zero-ended; empty for the system's default face
};
static_assert(sizeof(StoredFont) == 60, "a stored font is the 60-byte ANSI LOGFONT");

// A colour is a Windows COLORREF (0x00BBGGRR), or this value for the system's button-face colour.
using Colour = uint32_t;
inline constexpr Colour kSystemButtonFace = 0xFF000000;

// The one frame style this platform makes: a thin fixed frame with a title bar.
inline constexpr int32_t kBorderFixedWithTitle = 2;

inline constexpr int32_t kStartAtStoredPlace = 0;
inline constexpr int32_t kStartCentred = 1;

// The settings of a window, in the order the definition holds them.
struct WindowSettings {
  int32_t border;
  int32_t pictureMode;  // how a background picture is laid out (1 tiled)
  Colour backColour;
  bool maximizeBox;
  bool minimizeBox;
  bool controlBox;  // system menu and close button
  int32_t startPosition;
  bool movable;
  int32_t soundRepeat;
  bool enterMovesFocus;
  bool escCloses;
  bool f1Help;
  int32_t helpContext;
  bool showInTaskBar;
  bool freeMove;  // dragging by the client area
  int32_t shape;  // 0: rectangular
  bool topmost;
  bool keepTitleActive;
  const char* className;  // empty: the platform's default window class
  std::span<const uint8_t> backgroundPicture;
  uint16_t iconResource;  // the program's icon resource; 0 for none
  std::span<const uint8_t> backgroundSound;
  const char* title;
  const char* helpFile;
};

inline constexpr int32_t kInputModeReadOnly = 1;
inline constexpr int32_t kInputModeDecimal = 10;

struct EditBoxSettings {
  const char* text;  // the initial text
  Colour textColour;
  Colour backColour;
  int32_t border;  // 1: sunken client edge
  int32_t inputMode;
  bool multiLine;
  bool hideSelection;
  int32_t maxLength;  // 0: no limit
  int32_t scrollBars;
  int32_t alignment;  // 0 left
  int32_t selectionStart;
  int32_t selectionLength;
  char passwordChar;  // 0: none
  StoredFont font;
};

inline constexpr int32_t kComboSimple = 0;
inline constexpr int32_t kComboDropDown = 1;
inline constexpr int32_t kComboDropDownList = 2;

struct ComboBoxSettings {
  int32_t type;
  int32_t maxTextLength;
  int32_t selectionStart;
  int32_t selectionLength;
  bool autoSort;
  int32_t rowSpacing;  // pixels added to the platform's row height
  Colour textColour;
  Colour backColour;
  int32_t currentIndex;
  StoredFont font;
  std::span<const int32_t> itemData;
  const char* contentText;
  std::span<const char* const> items;
  const char* dataSource;
  const char* dataColumn;
};

struct ButtonSettings {
  int32_t type;  // 0 push button, 1 default push button
  int32_t horizontalAlignment;  // 0 left, 1 centre, 2 right
  int32_t verticalAlignment;  // 0 top, 1 centre, 2 bottom
  std::span<const uint8_t> picture;
  StoredFont font;
  const char* caption;
};

struct TransLabelSettings {
  const char* caption;
  int32_t textEffect;  // 0 plain
  StoredFont font;
  Colour textColour;
  int32_t alignment;  // 0 left
  bool wordWrap;
  int32_t verticalAlignment;  // 1 centred
};

// One unit: the settings that every unit has, and the settings of its own kind (exactly one of
// the kind pointers is given, the one that matches its kind).
struct Unit {
  UnitKind kind;
  const char* name;
  UnitId id;
  int32_t left;
  int32_t top;
  int32_t width;
  int32_t height;
  bool visible;
  bool disabled;
  int32_t mousePointer;  // 0: the default pointer
  const char* tag;
  UnitId parent;  // 0 for a window; a control names the window unit that holds it
  bool tabStop;
  int32_t tabIndex;
  const WindowSettings* window = nullptr;
  const EditBoxSettings* editBox = nullptr;
  const ComboBoxSettings* comboBox = nullptr;
  const ButtonSettings* button = nullptr;
  const TransLabelSettings* transLabel = nullptr;
};

// Event numbers that every unit shares.
inline constexpr int32_t kEventMain = 0;  // window: creation complete; button: click
inline constexpr int32_t kEventGotFocus = -7;
inline constexpr int32_t kEventLostFocus = -8;

// A window's own events.
inline constexpr int32_t kWindowCreated = kEventMain;  // all its controls exist, not yet shown
inline constexpr int32_t kWindowQueryClose = 1;
inline constexpr int32_t kWindowDestroyed = 2;
inline constexpr int32_t kWindowMoved = 3;
inline constexpr int32_t kWindowSized = 4;  // also minimized or restored
inline constexpr int32_t kWindowActivated = 5;
inline constexpr int32_t kWindowDeactivated = 6;
inline constexpr int32_t kWindowFirstActivated = 8;
inline constexpr int32_t kWindowShown = 10;
inline constexpr int32_t kWindowHidden = 11;
inline constexpr int32_t kWindowCloseRequested = 12;

struct EventBinding {
  UnitId unit;
  int32_t event;
  const char* routine;  // a name in the program's routine table
};

// One window: its first unit is the window itself, the controls follow in definition order.
struct WindowDefinition {
  UnitId windowId;
  std::span<const Unit> units;
  std::span<const EventBinding> bindings;
};

// Tags the layout of the data below, so that a definition of another layout is refused.
inline constexpr uint32_t kDefinitionFormat = 0x46444631;  // "1FDF"

struct Definition {
  uint32_t format;
  std::span<const WindowDefinition> windows;
};

// Why a definition cannot be read; None when it can.
enum class DefinitionFault {
  None,
  BadFormat,
  MissingWindowId,
  DuplicateWindowId,
  NoUnits,
  FirstUnitNotWindow,
  SecondWindowUnit,
  UnknownKind,
  SettingsDoNotMatchKind,
  MissingUnitId,
  DuplicateUnitId,
  BadParent,
  MissingText,
  BadFont,
  BadSize,
  UnsupportedSetting,
  BindingToUnknownUnit,
  BindingToUnknownRoutine,
  DuplicateBinding,
};

// The first fault found in the definition, checking the bindings against the routine table.
DefinitionFault CheckDefinition(const Definition& definition, std::span<const NamedRoutine> routines);

// The controls of a window (its units after the first) that can hold the focus by Tab, as places in
// the definition order (0 = the first control): ordered by tab index, and among equal indices in
// the reverse of the definition order. Whether a control is shown and enabled at the moment is the
// caller's to test.
std::vector<size_t> TabRingOrder(std::span<const Unit> controls);

}  // namespace platform
