/*
 * Runs the support-library commands on a count and a list of typed values. The two entry points at
 * the end choose by command code. The core commands fetch arguments through Argument, which copes
 * with a short list, and convert them with NumberOf or SingleOf. FormatText checks its whole list
 * first, then lets a Formatter walk the format text and take values in order. No state is kept
 * between calls.
 */
#include "platform/commands.h"

#include <string>
#include <string_view>

#include "calc/flow_arithmetic.h"
#include "calc/number_to_text.h"
#include "calc/text_to_number.h"
#include "platform/memory.h"

namespace platform {
namespace {

const TypedValue kNoValue{};

// Returns a reference, so the fallback must outlive the call, as kNoValue does. Only the upper
// bound is tested: index must not be negative.
const TypedValue& Argument(int32_t count, const TypedValue* args, int32_t index) {
  return (index < count && args != nullptr) ? args[index] : kNoValue;
}

// The view copies nothing, so it is valid only while the text itself lives. A null text becomes an
// empty view because a string_view must not be built from a null pointer.
std::string_view TextOf(TypedValue value) {
  const char* text = GetText(value);
  return text != nullptr ? std::string_view(text) : std::string_view();
}

// The 32-bit kinds, by value: a byte counts as unsigned, a logical value as 0 or 1.
bool IsSmallInteger(ValueType type) {
  return type == ValueType::Byte || type == ValueType::Short || type == ValueType::Int ||
         type == ValueType::Logical || type == ValueType::RoutineAddress;
}

int32_t SmallIntegerOf(TypedValue value) {
  switch (value.type) {
    case ValueType::Byte: return GetByte(value);
    case ValueType::Short: return GetShort(value);
    case ValueType::Logical: return GetInt(value) != 0 ? 1 : 0;
    // Int and RoutineAddress end here; callers check the kind beforehand, since any other would
    // also be read as an int.
    default: return GetInt(value);
  }
}

// A value as ToNumber takes it: a text by the text rule, a number by value, anything else 0.
double NumberOf(TypedValue value) {
  switch (value.type) {
    case ValueType::Text: return calc::ToNumber(TextOf(value));
    case ValueType::Double: return GetDouble(value);
    case ValueType::Float: return GetFloat(value);
    case ValueType::Int64: return static_cast<double>(GetInt64(value));
    case ValueType::Byte:
    case ValueType::Short:
    case ValueType::Int:
    case ValueType::Logical: return SmallIntegerOf(value);
    default: return 0.0;
  }
}

// As NumberOf, rounded once to the nearest float.
float SingleOf(TypedValue value) {
  switch (value.type) {
    case ValueType::Text: return calc::ToSingle(TextOf(value));
    // Converted directly, because going through double could round twice: 2^60 + 2^36 + 1 would
    // first lose the 1, then tie down to 2^60, while the direct result is 2^60 + 2^37.
    case ValueType::Int64: return static_cast<float>(GetInt64(value));
    case ValueType::Byte:
    case ValueType::Short:
    case ValueType::Int:
    case ValueType::Logical: return static_cast<float>(SmallIntegerOf(value));
    default: return calc::NarrowToSingle(NumberOf(value));
  }
}

// The printf-style formatting behind FormatText: literal text, "%%", and the conversions
// f and g (with an optional precision, default 6), d, i and u, and s. Flags, widths and any other
// conversion are errors, and so is a value of a kind that its conversion cannot take.
class Formatter {
 public:
  Formatter(const TypedValue* values, int32_t count) : values_(values), count_(count) {}

  // Each pass leaves i on the last character it used, so the loop's own step moves past it. On
  // false, out may already hold part of the result and the caller must drop it.
  bool Format(std::string_view format, std::string& out) {
    for (size_t i = 0; i < format.size(); ++i) {
      const char c = format[i];
      if (c != '%') {
        out += c;
        continue;
      }
      if (++i >= format.size()) return false;
      if (format[i] == '%') {
        out += '%';
        continue;
      }
      int precision = 6;
      if (format[i] == '.') {
        // A point without digits means precision 0, so "%.f" formats like "%.0f".
        precision = 0;
        while (++i < format.size() && format[i] >= '0' && format[i] <= '9') {
          precision = precision * 10 + (format[i] - '0');
          // Tested after each digit, so a long run of digits is refused early instead of being
          // summed to its end.
          if (precision > calc::kMaxPrecision) return false;
        }
        if (i >= format.size()) return false;
      }
      if (!Convert(format[i], precision, out)) return false;
    }
    return true;
  }

 private:
  bool Convert(char conversion, int precision, std::string& out) {
    // Too few values is an error, while surplus ones are ignored. "%%" never gets here and so uses
    // up no value.
    if (next_ >= count_) return false;
    const TypedValue value = values_[next_++];
    switch (conversion) {
      case 'f':
      case 'g': {
        double number;
        if (value.type == ValueType::Double) {
          number = GetDouble(value);
        } else if (value.type == ValueType::Float) {
          number = GetFloat(value);
        } else if (IsSmallInteger(value.type)) {
          number = SmallIntegerOf(value);
        } else {
          return false;
        }
        if (conversion == 'f') {
          calc::AppendFixed(out, number, precision);
        } else {
          calc::AppendGeneral(out, number, precision);
        }
        return true;
      }
      case 'd':
      case 'i':
      case 'u':
        if (!IsSmallInteger(value.type)) return false;
        // The unsigned form reinterprets the 32 bits: an Int of -1 prints as 4294967295 with u and
        // as -1 with d or i.
        out += conversion == 'u' ? std::to_string(static_cast<uint32_t>(SmallIntegerOf(value)))
                                 : std::to_string(SmallIntegerOf(value));
        return true;
      case 's':
        if (value.type != ValueType::Text) return false;
        out += TextOf(value);
        return true;
      default:
        return false;
    }
  }

  const TypedValue* values_;
  int32_t count_;
  int32_t next_ = 0;
};

// Kinds that FormatText takes in no conversion: their presence makes the result none.
bool IsUnformattable(ValueType type) {
  return type == ValueType::ByteArray || type == ValueType::Int64 || type == ValueType::DateTime ||
         type == ValueType::None;
}

TypedValue FormatText(int32_t count, const TypedValue* args) {
  const TypedValue none = MakeText(nullptr);
  if (count < 1 || args == nullptr || args[0].type != ValueType::Text) return none;
  // Looks at every value, even one no conversion would reach: a format of plain text followed by
  // an Int64 still gives none.
  for (int32_t i = 1; i < count; ++i) {
    if (IsUnformattable(args[i].type)) return none;
  }
  std::string out;
  if (!Formatter(args + 1, count - 1).Format(TextOf(args[0]), out)) return none;
  // An empty result also ends as none, since NewText returns nullptr for it.
  return MakeText(NewText(out));
}

}  // namespace

TypedValue CallCoreCommand(CoreCommand command, int32_t count, const TypedValue* args) {
  switch (command) {
    case CoreCommand::ToSingle: return MakeFloat(SingleOf(Argument(count, args, 0)));
    case CoreCommand::ToNumber: return MakeDouble(NumberOf(Argument(count, args, 0)));
    case CoreCommand::Power:
      return MakeDouble(calc::Power(NumberOf(Argument(count, args, 0)), NumberOf(Argument(count, args, 1))));
  }
  // Reached only by a code outside the enumeration, which a cast from a raw number can produce.
  return kNoValue;
}

TypedValue CallLibraryCommand(LibraryCommand command, int32_t count, const TypedValue* args) {
  switch (command) {
    case LibraryCommand::FormatText: return FormatText(count, args);
  }
  return kNoValue;
}

}  // namespace platform
