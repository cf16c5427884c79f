// The twelve transparent labels of the real MainWindow, read back as pixels from the screen: each
// caption is drawn once, in its colour, over the window's background, as one line cut at its box;
// it reappears unchanged when uncovered; no label takes the focus, a click or an event.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime.h"
#include "platform/win/trans_label.h"
#include "ui/main_window_ids.h"
#include "desktop_session.h"
#include "test_mouse.h"
#include "window_test_support.h"

namespace {

using wintest::Pump;

struct LabelCase {
  uint32_t unit;
  const wchar_t* caption;
  COLORREF colour;
  int characterHeight;
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 136, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr wchar_t kRowHeading[] = L"流速-流量 计算";

const LabelCase kLabels[] = {
    {ui::kUpperHeading, kRowHeading, kRed, 19},
    {ui::kUpperBoreHeading, L"口径", kBlack, 19},
    {ui::kUpperVelocityHeading, L"流速", kBlack, 19},
    {ui::kUpperFlowHeading, L"流量", kBlack, 19},
    {ui::kUpperVelocityUnit, L"m/s", kBlack, 14},
    {ui::kUpperFlowUnit, L"m3/h", kBlack, 14},
    {ui::kLowerHeading, kRowHeading, kBlue, 19},
    {ui::kLowerBoreHeading, L"口径", kBlack, 19},
    {ui::kLowerFlowHeading, L"流量", kBlack, 19},
    {ui::kLowerVelocityHeading, L"流速", kBlack, 19},
    {ui::kLowerFlowUnit, L"m3/h", kBlack, 14},
    {ui::kLowerVelocityUnit, L"m/s", kBlack, 14},
};

bool IsRowHeading(const LabelCase& label) { return label.unit == ui::kUpperHeading || label.unit == ui::kLowerHeading; }
bool IsColumnHeading(const LabelCase& label) { return !IsRowHeading(label) && label.characterHeight == 19; }

std::string NameOf(uint32_t unit) { return wintest::Utf8(wintest::Expected(unit).name); }

RECT BoxOf(uint32_t unit) {
  const wintest::ExpectedControl& expected = wintest::Expected(unit);
  return {expected.left, expected.top, expected.left + expected.width, expected.top + expected.height};
}

RECT Inflated(RECT rect, int left, int top, int right, int bottom) {
  return {rect.left - left, rect.top - top, rect.right + right, rect.bottom + bottom};
}

bool Inside(const RECT& rect, int x, int y) { return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom; }

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

bool IsLabel(HWND window) { return ClassOf(window) == L"FlowcalcTransLabel"; }

// A rectangle of pixels in the client coordinates of the main window, as COLORREFs.
class Pixels {
 public:
  explicit Pixels(const RECT& area) : area_(area), pixels_(static_cast<size_t>(Width() * Height())) {}
  const RECT& Area() const { return area_; }
  int Width() const { return area_.right - area_.left; }
  int Height() const { return area_.bottom - area_.top; }
  COLORREF At(int x, int y) const { return pixels_[Index(x, y)]; }
  COLORREF& At(int x, int y) { return pixels_[Index(x, y)]; }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>((y - area_.top) * Width() + (x - area_.left)); }
  RECT area_{};
  std::vector<COLORREF> pixels_;
};

// How many pixels of two pictures of the same area differ.
int Differences(const Pixels& a, const Pixels& b) {
  int differences = 0;
  for (int y = a.Area().top; y < a.Area().bottom; ++y) {
    for (int x = a.Area().left; x < a.Area().right; ++x) differences += a.At(x, y) != b.At(x, y);
  }
  return differences;
}

// Draws into a 32-bit DIB of the area's size (its origin at the area's top-left) and reads it back.
template <class Draw>
Pixels Render(const RECT& area, Draw draw) {
  Pixels pixels(area);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = pixels.Width();
  info.bmiHeader.biHeight = -pixels.Height();  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  draw(dc);
  GdiFlush();
  const auto* row = static_cast<const DWORD*>(bits);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x, ++row) {
      pixels.At(x, y) = RGB((*row >> 16) & 0xFF, (*row >> 8) & 0xFF, *row & 0xFF);
    }
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

// Pumps the thread's messages until the condition holds, for at most a second unless told.
template <class Condition>
bool PumpUntil(Condition condition, int rounds = 50) {
  for (int round = 0; round < rounds; ++round) {
    if (condition()) return true;
    Pump(1);
    Sleep(20);
  }
  return condition();
}

Pixels ReadScreen(HWND window, const RECT& area) {
  POINT origin{area.left, area.top};
  ClientToScreen(window, &origin);
  return Render(area, [&](HDC dc) {
    HDC screen = GetDC(nullptr);
    BitBlt(dc, 0, 0, area.right - area.left, area.bottom - area.top, screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
  });
}

// What the screen shows of the window's client area there, whatever lies on top, as the user sees it:
// once the pending paintings are done and the display has settled.
Pixels Capture(HWND window, const RECT& area) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump(2);
  Pixels last = ReadScreen(window, area);
  PumpUntil([&] {
    Pixels now = ReadScreen(window, area);
    const bool settled = Differences(now, last) == 0;
    last = std::move(now);
    return settled;
  });
  return last;
}

// The caption as the layout rule places it, drawn without any clipping over the background colour:
// from the box's left edge, the line's height (ascent plus descent) centred in the box's height.
Pixels Reference(const RECT& area, const RECT& box, const std::wstring& caption, HFONT font, COLORREF colour,
                 COLORREF background, int lineTop) {
  return Render(area, [&](HDC dc) {
    HBRUSH brush = CreateSolidBrush(background);
    const RECT all{0, 0, area.right - area.left, area.bottom - area.top};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    TextOutW(dc, box.left - area.left, lineTop - area.top, caption.c_str(), static_cast<int>(caption.size()));
  });
}

TEXTMETRICW MetricsOf(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  return metrics;
}

// Each channel between the background's and the text colour's: the text colour, or its smoothed edge
// blended over the background, and nothing else.
bool IsBlendOf(COLORREF pixel, COLORREF text, COLORREF background) {
  const auto between = [](int value, int a, int b) { return value >= std::min(a, b) && value <= std::max(a, b); };
  return between(GetRValue(pixel), GetRValue(text), GetRValue(background)) &&
         between(GetGValue(pixel), GetGValue(text), GetGValue(background)) &&
         between(GetBValue(pixel), GetBValue(text), GetBValue(background));
}

struct Ink {
  int pixels = 0;      // differing from the background
  int full = 0;        // exactly the text colour
  int foreign = 0;     // neither the background nor a blend of the text colour over it
};

Ink InkIn(const Pixels& pixels, const RECT& area, COLORREF text, COLORREF background) {
  Ink ink;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (!Inside(pixels.Area(), x, y)) continue;
      const COLORREF pixel = pixels.At(x, y);
      if (pixel == background) continue;
      ++ink.pixels;
      ink.full += pixel == text;
      ink.foreign += !IsBlendOf(pixel, text, background);
    }
  }
  return ink;
}

// The pixels of the area outside the box that are not the background.
int DrawnOutside(const Pixels& pixels, const RECT& box, COLORREF background) {
  int drawn = 0;
  for (int y = pixels.Area().top; y < pixels.Area().bottom; ++y) {
    for (int x = pixels.Area().left; x < pixels.Area().right; ++x) {
      drawn += !Inside(box, x, y) && pixels.At(x, y) != background;
    }
  }
  return drawn;
}

// Whether the screen shows, inside the box, exactly the reference, for one of the two roundings of
// the vertical centre; the first differences when it does not.
testing::AssertionResult ShowsReferenceInBox(const Pixels& screen, const RECT& box, const std::wstring& caption,
                                             HFONT font, COLORREF colour, COLORREF background) {
  const int spare = (box.bottom - box.top) - MetricsOf(font).tmHeight;
  const int down = spare >= 0 ? spare / 2 : -((-spare + 1) / 2);  // floor
  std::string differences;
  for (const int offset : {down, down + (spare % 2 != 0 ? 1 : 0)}) {
    const Pixels reference = Reference(screen.Area(), box, caption, font, colour, background, box.top + offset);
    int count = 0;
    differences = "line top " + std::to_string(offset) + ":";
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        if (screen.At(x, y) == reference.At(x, y)) continue;
        if (++count <= 6) {
          char text[64];
          std::snprintf(text, sizeof text, " (%d,%d) %06lx not %06lx", x, y, screen.At(x, y), reference.At(x, y));
          differences += text;
        }
      }
    }
    if (count == 0) return testing::AssertionSuccess();
    differences += " ... " + std::to_string(count) + " pixels differ";
  }
  return testing::AssertionFailure() << differences;
}

// The ring of a few pixels around each box is free of other controls; a row heading has room to its
// right where its long caption would continue.
RECT AreaAround(const LabelCase& label) { return Inflated(BoxOf(label.unit), 4, 4, IsRowHeading(label) ? 30 : 4, 4); }

class LabelTest : public testing::Test {
 protected:
  void SetUp() override {
    savedFace_ = GetSysColor(COLOR_BTNFACE);
    Load();
  }
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
    Pump();
    if (GetSysColor(COLOR_BTNFACE) != savedFace_) {
      const int element = COLOR_BTNFACE;
      SetSysColors(1, &element, &savedFace_);
    }
  }

  virtual void Load() {
    platform::ResetRuntime();
    wintest::Calls().clear();
    platform::NotifyRuntime(platform::kServiceRuntimeInit);
    platform::LoadStartWindow(ui::kMainWindow);
    Found();
  }

  void Found() {
    window_ = wintest::FindMainWindow();
    ASSERT_NE(window_, nullptr);
    Pump();
  }

  HWND Of(uint32_t unit) const { return wintest::Control(window_, unit); }
  HFONT FontOf(uint32_t unit) const { return reinterpret_cast<HFONT>(SendMessageW(Of(unit), WM_GETFONT, 0, 0)); }

  // Every label shows, inside its box, its caption in the given font as the layout rule draws it over
  // the background colour, and nothing around the box but the background.
  void ExpectEveryLabelDrawn(COLORREF background, bool ownFonts) {
    for (const LabelCase& label : kLabels) {
      SCOPED_TRACE(NameOf(label.unit));
      const RECT box = BoxOf(label.unit);
      const Pixels screen = Capture(window_, AreaAround(label));
      HFONT font = ownFonts ? FontOf(label.unit) : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
      EXPECT_TRUE(ShowsReferenceInBox(screen, box, label.caption, font, label.colour, background));
      EXPECT_EQ(DrawnOutside(screen, box, background), 0);
      const Ink ink = InkIn(screen, box, label.colour, background);
      EXPECT_GT(ink.pixels, 20);
      EXPECT_GT(ink.full, 0);
      EXPECT_EQ(ink.foreign, 0);
    }
  }

  HWND window_ = nullptr;
  COLORREF savedFace_ = 0;
};

TEST_F(LabelTest, TwelveLabelsHoldTheirCaptionsColoursAndFonts) {
  const platform::WindowDefinition& definition = platform::CompiledDefinition().windows.front();
  for (const LabelCase& label : kLabels) {
    SCOPED_TRACE(NameOf(label.unit));
    const platform::Unit* unit = nullptr;
    for (const platform::Unit& candidate : definition.units) {
      if (candidate.id == label.unit) unit = &candidate;
    }
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->kind, platform::UnitKind::TransLabel);
    EXPECT_STREQ(unit->name, wintest::Expected(label.unit).name);
    const platform::TransLabelSettings& settings = *unit->transLabel;
    wchar_t caption[64] = {};
    MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, settings.caption, -1, caption, 64);
    EXPECT_STREQ(caption, label.caption);
    EXPECT_EQ(settings.textColour, label.colour);
    EXPECT_EQ(settings.textEffect, 0);
    EXPECT_EQ(settings.alignment, 0);
    EXPECT_FALSE(settings.wordWrap);
    EXPECT_EQ(settings.verticalAlignment, 1);
    EXPECT_FALSE(unit->tabStop);
    EXPECT_EQ(unit->mousePointer, 0);

    HWND control = Of(label.unit);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(IsLabel(control));
    wchar_t shown[64] = {};
    GetWindowTextW(control, shown, 64);
    EXPECT_STREQ(shown, label.caption);
    LOGFONTW font{};
    ASSERT_EQ(GetObjectW(FontOf(label.unit), sizeof font, &font), static_cast<int>(sizeof font));
    EXPECT_EQ(font.lfHeight, -label.characterHeight);
    EXPECT_EQ(font.lfWidth, 0);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfItalic | font.lfUnderline | font.lfStrikeOut, 0);
    EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(font.lfQuality, PROOF_QUALITY);
    EXPECT_EQ(font.lfOutPrecision | font.lfClipPrecision | font.lfPitchAndFamily, 0);
    EXPECT_STREQ(font.lfFaceName, L"");
  }
  // The row heading's hyphen and space are ASCII: 14 bytes in code page 936.
  EXPECT_EQ(std::strlen(definition.units[1].transLabel->caption), 14u);
}

TEST_F(LabelTest, EachCaptionIsDrawnOnceInItsColourAsOneLineOverTheBackground) {
  ExpectEveryLabelDrawn(GetSysColor(COLOR_BTNFACE), true);
}

TEST_F(LabelTest, PrintingALabelGivesWhatTheScreenShowsAndNothingOutsideItsBox) {
  const COLORREF around = RGB(255, 0, 255);
  for (const LabelCase& label : kLabels) {
    SCOPED_TRACE(NameOf(label.unit));
    const RECT box = BoxOf(label.unit);
    const RECT area = AreaAround(label);
    const Pixels screen = Capture(window_, area);
    const Pixels printed = Render(area, [&](HDC dc) {
      HBRUSH brush = CreateSolidBrush(around);
      const RECT all{0, 0, area.right - area.left, area.bottom - area.top};
      FillRect(dc, &all, brush);
      DeleteObject(brush);
      SetViewportOrgEx(dc, box.left - area.left, box.top - area.top, nullptr);
      SendMessageW(Of(label.unit), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    });
    int wrong = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        wrong += printed.At(x, y) != (Inside(box, x, y) ? screen.At(x, y) : around);
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(LabelTest, ALineWiderOrTallerThanItsBoxIsCutThere) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (const LabelCase& label : kLabels) {
    if (!IsRowHeading(label) && !IsColumnHeading(label)) continue;
    SCOPED_TRACE(NameOf(label.unit));
    const RECT box = BoxOf(label.unit);
    HFONT font = FontOf(label.unit);
    const TEXTMETRICW metrics = MetricsOf(font);
    const int lineTop = box.top + ((box.bottom - box.top) - metrics.tmHeight) / 2;
    const RECT area = AreaAround(label);
    const Pixels uncut = Reference(area, box, label.caption, font, label.colour, face, lineTop);
    const Pixels screen = Capture(window_, area);
    if (IsRowHeading(label)) {
      // Its six ideographs alone take more than the 100 pixels: the rest would stand to the right.
      const RECT right{box.right, box.top, area.right, box.bottom};
      EXPECT_GT(InkIn(uncut, right, label.colour, face).pixels, 0);
      EXPECT_EQ(InkIn(screen, right, label.colour, face).pixels, 0);
      // The box keeps its width and its strokes reach its right edge.
      EXPECT_GT(InkIn(screen, {box.right - 3, box.top, box.right, box.bottom}, label.colour, face).pixels, 0);
    } else {
      // A 19-pixel line in a 16-pixel box overhangs it above and below.
      EXPECT_GT(metrics.tmHeight, box.bottom - box.top);
      const RECT above{area.left, area.top, area.right, box.top};
      const RECT below{area.left, box.bottom, area.right, area.bottom};
      EXPECT_GT(InkIn(uncut, above, label.colour, face).pixels + InkIn(uncut, below, label.colour, face).pixels, 0);
      EXPECT_EQ(InkIn(screen, above, label.colour, face).pixels, 0);
      EXPECT_EQ(InkIn(screen, below, label.colour, face).pixels, 0);
      EXPECT_GT(InkIn(screen, box, label.colour, face).pixels, 20);
    }
    // The box itself stays as it was made.
    RECT made;
    GetWindowRect(Of(label.unit), &made);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&made), 2);
    EXPECT_TRUE(EqualRect(&made, &box));
  }
}

TEST_F(LabelTest, TheBackgroundBeneathFollowsTheButtonFaceColour) {
  const int element = COLOR_BTNFACE;
  const COLORREF changed = RGB(200, 180, 120);
  ASSERT_TRUE(SetSysColors(1, &element, &changed));
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  ExpectEveryLabelDrawn(changed, true);
}

TEST_F(LabelTest, ALabelUncoveredByTheOpenBoreListReappearsUnchanged) {
  const LabelCase& bore = kLabels[7];
  ASSERT_EQ(bore.unit, ui::kLowerBoreHeading);
  const RECT area = AreaAround(bore);
  const Pixels before = Capture(window_, area);

  HWND list = Of(ui::kUpperBoreList);
  SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
  Pump();
  const Pixels covered = Capture(window_, area);
  EXPECT_GT(Differences(covered, before), 0) << "the open list does not cover the label";
  SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
  Pump();
  EXPECT_EQ(Differences(Capture(window_, area), before), 0);

  // Painted again on its own, over what it painted before: the background comes first.
  InvalidateRect(Of(bore.unit), nullptr, TRUE);
  UpdateWindow(Of(bore.unit));
  EXPECT_EQ(Differences(Capture(window_, area), before), 0);
}

TEST_F(LabelTest, LabelsUncoveredByAnotherWindowReappearUnchanged) {
  RECT all;  // the upper row's labels and more
  GetClientRect(window_, &all);
  all.bottom = 130;
  const Pixels before = Capture(window_, all);

  POINT corner{0, 0};
  ClientToScreen(window_, &corner);
  HWND cover = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_BLACKRECT,
                               corner.x + 40, corner.y + 10, 560, 110, nullptr, nullptr, GetModuleHandleW(nullptr),
                               nullptr);
  ASSERT_NE(cover, nullptr);
  Pump();
  EXPECT_GT(Differences(Capture(window_, all), before), 0) << "the other window does not cover the labels";
  DestroyWindow(cover);
  SetActiveWindow(window_);
  Pump();
  EXPECT_EQ(Differences(Capture(window_, all), before), 0);
}

// The mouse as the user moves it, at a point in the main window's client area.
void MoveMouseTo(HWND window, POINT point) {
  ClientToScreen(window, &point);
  wintest::Send(wintest::MouseAt(point));
  PumpUntil([&] {
    POINT at;
    GetCursorPos(&at);
    return at.x == point.x && at.y == point.y;
  });
  Pump(2);
}

// Clicks at a point of the main window's client area the number of times.
void Click(HWND window, POINT point, int times) {
  ClientToScreen(window, &point);
  wintest::Clicks(point, times);
}

POINT CentreOf(uint32_t unit) {
  const RECT box = BoxOf(unit);
  return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// The mouse messages the thread retrieves, with the window each one is for.
struct MouseMessage {
  HWND window;
  WPARAM message;
};
std::vector<MouseMessage> g_mouse;

LRESULT CALLBACK RecordMouse(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) g_mouse.push_back({reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam)->hwnd, wParam});
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Every label event that a unit can raise (main event, got and lost focus) bound to one recorder,
// beside the window's own bindings.
int g_labelEvents = 0;
void LabelEvent() { ++g_labelEvents; }

std::vector<wintest::Rebinding> LabelEventRecorders() {
  std::vector<wintest::Rebinding> rebindings;
  for (const LabelCase& label : kLabels) {
    for (const int32_t event : {platform::kEventMain, platform::kEventGotFocus, platform::kEventLostFocus}) {
      rebindings.push_back({label.unit, event, LabelEvent});
    }
  }
  return rebindings;
}

class LabelEventTest : public LabelTest {
 protected:
  void Load() override {
    platform::ResetRuntime();
    wintest::Calls().clear();
    g_labelEvents = 0;
    platform::ReadDefinition(definition_.Definition(), definition_.Routines());
    platform::LoadStartWindow(ui::kMainWindow);
    Found();
    ASSERT_EQ(wintest::Calls(), std::vector<std::string>{ui::kMainWindowCreated});
  }

  const wintest::RebindingDefinition definition_{LabelEventRecorders(), wintest::RealBindings::Keep};
};

TEST_F(LabelEventTest, AClickOrDoubleClickOnALabelMovesNoFocusAndRunsNothing) {
  HHOOK hook = SetWindowsHookExW(WH_MOUSE, RecordMouse, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  // The focus where the window put it, and on a control the user chose.
  for (const uint32_t focused : {ui::kUpperBoreList, ui::kFlowInput}) {
    SetFocus(Of(focused));
    Pump();
    ASSERT_EQ(GetFocus(), Of(focused));
    for (const LabelCase& label : kLabels) {
      SCOPED_TRACE(NameOf(label.unit));
      for (const int clicks : {1, 2}) {
        g_mouse.clear();
        MoveMouseTo(window_, CentreOf(label.unit));
        Click(window_, CentreOf(label.unit), clicks);
        Pump();
        // The click reached the program: the label lets it through to the window's background.
        int downs = 0;
        for (const MouseMessage& m : g_mouse) {
          if (m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONDBLCLK) {
            ++downs;
            EXPECT_EQ(m.window, window_);
          }
        }
        EXPECT_EQ(downs, clicks);
        if (clicks == 2) {
          EXPECT_TRUE(std::any_of(g_mouse.begin(), g_mouse.end(), [](const MouseMessage& m) {
            return m.message == WM_LBUTTONDBLCLK;
          }));
        }
        EXPECT_EQ(GetFocus(), Of(focused));
        EXPECT_EQ(GetActiveWindow(), window_);
        // Posted straight to the label, passing by where the mouse is.
        PostMessageW(Of(label.unit), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageW(Of(label.unit), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        PostMessageW(Of(label.unit), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
        Pump();
        EXPECT_EQ(GetFocus(), Of(focused));
      }
    }
  }
  UnhookWindowsHookEx(hook);
  MoveMouseTo(window_, {590, 370});
  EXPECT_EQ(g_labelEvents, 0);
  EXPECT_EQ(wintest::Calls(), std::vector<std::string>{ui::kMainWindowCreated});
}

TEST_F(LabelEventTest, TabAndShiftTabNeverStopAtALabel) {
  for (const bool back : {false, true}) {
    SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
    std::vector<HWND> visited;
    for (int i = 0; i < 16; ++i) {
      wintest::HeldKeys held = back ? wintest::HeldKeys{VK_SHIFT} : wintest::HeldKeys{};
      wintest::PostKey(GetFocus(), VK_TAB);
      Pump(1);
      HWND focus = GetFocus();
      EXPECT_FALSE(IsLabel(focus));
      if (std::find(visited.begin(), visited.end(), focus) == visited.end()) visited.push_back(focus);
    }
    EXPECT_EQ(visited.size(), 8u);  // the whole ring, twice round
  }
  EXPECT_EQ(g_labelEvents, 0);
}

TEST_F(LabelTest, TheMouseCursorOverALabelIsTheStandardArrow) {
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  for (const LabelCase& label : kLabels) {
    SCOPED_TRACE(NameOf(label.unit));
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(Of(label.unit), GCLP_HCURSOR)), arrow);
  }
  // From over an input box, whose cursor is the text beam, onto the heading above it.
  const auto becomes = [this](POINT at, HCURSOR expected) {
    MoveMouseTo(window_, at);
    return PumpUntil([&] { return GetCursor() == expected; });
  };
  ASSERT_TRUE(becomes(CentreOf(ui::kVelocityInput), LoadCursorW(nullptr, IDC_IBEAM)));
  EXPECT_TRUE(becomes(CentreOf(ui::kUpperVelocityHeading), arrow));
  MoveMouseTo(window_, {590, 370});
}

// Without its own font a label draws in the system's default GUI font, with the same layout and colour.
HFONT NoFont(const platform::StoredFont&) { return nullptr; }

class LabelWithoutFontTest : public LabelTest {
 protected:
  void Load() override {
    previous_ = platform::win::ReplaceLabelFontMaker(NoFont);
    LabelTest::Load();
  }
  void TearDown() override {
    LabelTest::TearDown();
    platform::win::ReplaceLabelFontMaker(previous_);
  }
  platform::win::LabelFontMaker previous_ = nullptr;
};

TEST_F(LabelWithoutFontTest, DrawsItsCaptionInTheDefaultGuiFont) {
  for (const LabelCase& label : kLabels) {
    SCOPED_TRACE(NameOf(label.unit));
    EXPECT_EQ(FontOf(label.unit), GetStockObject(DEFAULT_GUI_FONT));
  }
  ExpectEveryLabelDrawn(GetSysColor(COLOR_BTNFACE), false);
}

}  // namespace

int main(int argc, char** argv) { return wintest::RunTestsInDesktop(argc, argv); }
