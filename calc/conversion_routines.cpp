/*
 * Both conversions are one routine driven by a row description: read the input and the bore as
 * text, turn them into numbers, square the radius, apply the row's formula, then format and write
 * the result. Conversion, power and formatting go through platform commands, while the radius and
 * the formula come from flow_arithmetic.
 */
#include "calc/conversion_routines.h"

#include "calc/flow_arithmetic.h"
#include "platform/commands.h"
#include "platform/memory.h"
#include "platform/unit_properties.h"
#include "ui/main_window_ids.h"

namespace calc {
namespace {

using platform::CallCoreCommand;
using platform::CallLibraryCommand;
using platform::CoreCommand;
using platform::TypedValue;

// All that differs between the two conversions; Convert itself never asks which row it has.
struct Row {
  platform::UnitId input;
  platform::UnitId boreList;
  platform::UnitId result;
  double (*arithmetic)(float value, double radiusSquared);
};

constexpr Row kUpperRow{ui::kVelocityInput, ui::kUpperBoreList, ui::kFlowResult, FlowFromVelocity};
constexpr Row kLowerRow{ui::kFlowInput, ui::kLowerBoreList, ui::kVelocityResult, VelocityFromFlow};

// Reads a text property and converts it with the given command; the text is freed right after.
TypedValue ReadAndConvert(platform::UnitId unit, int32_t property, CoreCommand command) {
  char* text = platform::ReadUnitProperty(ui::kMainWindow, unit, property, platform::kWholeValue);
  const TypedValue argument = platform::MakeText(text != nullptr ? text : ConstantBlock.EmptyText);
  const TypedValue value = CallCoreCommand(command, 1, &argument);
  // Freed only after the command has run, because argument was made from this pointer. The
  // constant used in place of a null text is never freed.
  if (text != nullptr) platform::FreeMemory(text);
  return value;
}

// Every step runs for every input: nothing is tested, nothing skipped.
void Convert(const Row& row) {
  // The input is narrowed to a float, while the bore keeps double precision.
  const float x = platform::GetFloat(ReadAndConvert(row.input, platform::kPropertyContent, CoreCommand::ToSingle));
  const double bore = platform::GetDouble(ReadAndConvert(row.boreList, platform::kPropertyListContent, CoreCommand::ToNumber));

  // A bore of 100 gives 100 / 2000 = 0.05, and squared 0.0025.
  const TypedValue powerArguments[] = {platform::MakeDouble(BoreRadius(bore)), platform::MakeDouble(2.0)};
  const double radiusSquared = platform::GetDouble(CallCoreCommand(CoreCommand::Power, 2, powerArguments));

  const TypedValue formatArguments[] = {platform::MakeText(ConstantBlock.ResultFormat),
                                        platform::MakeDouble(row.arithmetic(x, radiusSquared))};
  char* result = platform::TakeText(CallLibraryCommand(platform::LibraryCommand::FormatText, 2, formatArguments));
  platform::WriteUnitProperty(ui::kMainWindow, row.result, platform::kPropertyContent, platform::kWholeValue, result);
  // The formatted text belongs to this routine and is released once the property has been written.
  if (result != nullptr) platform::FreeMemory(result);
}

}  // namespace

void CalcFlowFromVelocity() { Convert(kUpperRow); }
void CalcVelocityFromFlow() { Convert(kLowerRow); }

}  // namespace calc
