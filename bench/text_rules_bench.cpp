// The text rules side by side with the standard library, in one run: text to number against
// std::from_chars and strtod, "%.3f" against snprintf and std::to_chars.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/number_to_text.h"
#include "calc/text_to_number.h"

namespace {

// Builds the text once, on the first call, and hands out the same string afterwards. The digits
// after the point repeat 0741852963, since i * 7 mod 10 runs 0, 7, 4, 1 and so on.
const std::string& LongDigits() {
  static const std::string text = [] {
    std::string digits = "1.";
    for (int i = 0; i < 1000; ++i) digits += static_cast<char>('0' + (i * 7) % 10);
    return digits + "e-300";
  }();
  return text;
}

// Indexes 0 to 3 pick a short text; 4 falls through to the long one.
const std::string& Text(int which) {
  static const std::vector<std::string> texts = {"0.3", "1234.5678", "7e22", "2315.7721098405"};
  return which < static_cast<int>(texts.size()) ? texts[which] : LongDigits();
}

// The upper bound must match Text: its four listed texts plus the long one.
void TextName(benchmark::internal::Benchmark* b) {
  for (int i = 0; i <= 4; ++i) b->Arg(i);
}

void BM_ToNumber(benchmark::State& state) {
  const std::string& text = Text(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(calc::ToNumber(text));
  // The longest short text has 15 characters, so only the long one gets the substitute label.
  state.SetLabel(text.size() > 20 ? "long (1000 digits)" : text);
}

void BM_FromChars(benchmark::State& state) {
  const std::string& text = Text(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    double value;
    // from_chars writes value only when it succeeds; the five texts are all numbers within a
    // double's range.
    std::from_chars(text.data(), text.data() + text.size(), value);
    benchmark::DoNotOptimize(value);
  }
  state.SetLabel(text.size() > 20 ? "long (1000 digits)" : text);
}

void BM_Strtod(benchmark::State& state) {
  const std::string& text = Text(static_cast<int>(state.range(0)));
  // strtod stops at a terminating zero rather than a given length, hence c_str().
  for (auto _ : state) benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
  state.SetLabel(text.size() > 20 ? "long (1000 digits)" : text);
}

// The last value has 43 digits before the point, so it exercises output longer than the 17 digits
// that AppendFixed takes from a double.
const double kValues[] = {0.3, 1234.5678, 82558.622, 3848389171073778906124506935389933166133248.0};

void ValueName(benchmark::internal::Benchmark* b) {
  for (int i = 0; i < 4; ++i) b->Arg(i);
}

void BM_FormatFixed3(benchmark::State& state) {
  const double value = kValues[state.range(0)];
  std::string out;
  for (auto _ : state) {
    // Emptying the string inside the loop keeps its storage, so later iterations measure
    // formatting rather than allocation.
    out.clear();
    calc::AppendFixed(out, value, 3);
    benchmark::DoNotOptimize(out.data());
  }
  // The label is the text of the last iteration, which can be compared with the one BM_Snprintf3
  // shows.
  state.SetLabel(out);
}

void BM_Snprintf3(benchmark::State& state) {
  const double value = kValues[state.range(0)];
  // Even the largest double needs only 309 digits, a sign, the point and three decimals.
  char buffer[400];
  for (auto _ : state) {
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    benchmark::DoNotOptimize(buffer);
  }
  state.SetLabel(buffer);
}

void BM_ToCharsFixed3(benchmark::State& state) {
  const double value = kValues[state.range(0)];
  char buffer[400];
  for (auto _ : state) {
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3).ptr;
    // to_chars adds no terminating zero; end alone marks where the text stops.
    benchmark::DoNotOptimize(end);
  }
}

}  // namespace

BENCHMARK(BM_ToNumber)->Apply(TextName);
BENCHMARK(BM_FromChars)->Apply(TextName);
BENCHMARK(BM_Strtod)->Apply(TextName);
BENCHMARK(BM_FormatFixed3)->Apply(ValueName);
BENCHMARK(BM_Snprintf3)->Apply(ValueName);
BENCHMARK(BM_ToCharsFixed3)->Apply(ValueName);

BENCHMARK_MAIN();
