#include "calc/text_to_number.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

// How a text becomes a double.
//
// One pass over the text gathers the sign, the first 24 significant digits (and whether the 25th
// rounds them up) and the power of ten P. Folding full-width forms changes nothing before the
// first byte of 0x80 or more, so ToNumber reads plainly first and reads again, folding on the fly,
// only when that pass stopped at such a byte: nothing is copied, and the time stays linear in the
// length of the text.
//
// The value K x 10^P is then rounded to double. The standard library's conversions round an exact
// half to even, the rule here rounds it toward zero, so the two differ only on exact halves. Those
// are rare and easy to recognise:
//
//   A value lies halfway between two adjacent doubles exactly when it is M x 2^t with M an odd
//   integer of exactly 54 bits (a normal double has 53; halfway between two subnormals needs
//   t = -1075, which no value in the range below reaches). K has at most 24 digits, K < 10^24.
//   - P >= 0: K x 10^P = (K x 5^P) x 2^P, so M is the odd part of K x 5^P, which is at least 5^P.
//     5^24 > 2^54, hence a half needs P <= 23.
//   - P = -n < 0: K / 10^n is of the form M x 2^t only when 5^n divides K, and then M is the odd
//     part of K / 5^n, which must reach 2^53: 5^n <= K / 2^53 < 10^24 / 2^53 < 1.2 x 10^8 < 5^12,
//     hence a half needs n <= 11. With K <= 2^53 it needs K / 5^n >= 2^53, which cannot be.
//   So only -11 <= P <= 23 can give a half, in the normal range, and only K > 2^53 when P < 0.
//   There the candidate is checked with exact integers, and a result that the library rounded up
//   to the even neighbour is moved to the neighbour below.
//
// The common case (K <= 2^53, a small P) never reaches the library: K and 10^|P| are exact
// doubles, so one IEEE multiplication or division rounds K x 10^P correctly (to even), and for a
// product the 54-bit test above needs only 64-bit integers. Everything else goes through
// std::from_chars on a short canonical text "<digits>e<P>" built on the stack, which then never
// takes the library's own floating-point shortcut for such K and P: on i686 the library was built
// for the x87 unit, where that shortcut rounds twice (to 64 bits, then to 53) and can miss.
//
// Plain double arithmetic must be IEEE double (SSE2 on i686: -mfpmath=sse), rounding to nearest.

namespace calc {
namespace {

static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<double>::digits == 53,
              "the rounding here is that of IEEE doubles");
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<float>::digits == 24,
              "narrowing is to IEEE singles");

constexpr int kKeptDigits = 24;   // significant digits that take part in a value
constexpr int kHeadDigits = 19;   // as many as a uint64_t always holds
constexpr int kExponentCap = 5200;
constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;  // every integer up to it is a double

constexpr double kInfinity = std::numeric_limits<double>::infinity();

constexpr bool IsDigit(int c) { return static_cast<unsigned>(c - '0') < 10; }
constexpr bool IsSpace(int c) { return c == ' ' || static_cast<unsigned>(c - '\t') < 5; }

// Moves p over the plain digits "0" to "9" that stand there; gives how many. The tail of a long
// number goes through here, where nothing but the count is needed.
inline std::uint64_t SkipDigitBytes(const unsigned char*& p, const unsigned char* end) {
  const unsigned char* const start = p;
  // Eight at a time while all eight are digits: each byte is 0x30 to 0x39 exactly when its high
  // half is 3 and adding 6 leaves it so.
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0u, kThrees = 0x3030303030303030u, kSixes = 0x0606060606060606u;
  for (std::uint64_t eight; end - p >= 8; p += 8) {
    std::memcpy(&eight, p, 8);
    if ((eight & kHigh) != kThrees || ((eight + kSixes) & kHigh) != kThrees) break;
  }
  while (p != end && IsDigit(*p)) ++p;
  return static_cast<std::uint64_t>(p - start);
}

// The text, one character at a time. Peek gives the character at the reading position, or -1 at
// the end of the view. Every byte that cannot belong to a number (the zero byte that ends the text,
// any byte of 0x80 or more) stops the reading wherever it stands, so neither source looks for the
// end of the text first and none reads past the character that stops it.
class RawChars {
 public:
  explicit RawChars(std::string_view text)
      : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()) {}
  int Peek() const { return p_ != end_ ? *p_ : -1; }
  void Next() { ++p_; }
  std::uint64_t SkipAsciiDigits() { return SkipDigitBytes(p_, end_); }

 private:
  const unsigned char* p_;
  const unsigned char* end_;
};

// A two-byte GBK character as the folding turns it into ASCII, or -1 where it stays two bytes
// (which ends any number, as every byte of 0x80 or more does).
constexpr int Fold(unsigned lead, unsigned trail) {
  if (lead == 0xA3) return trail >= 0xA1 && trail <= 0xFE ? static_cast<int>(trail - 0x80) : -1;
  if (lead == 0xA1) {
    if (trail == 0xA1) return ' ';                   // ideographic space
    if (trail == 0xAB) return '~';                   // full-width tilde
    if (trail == 0xEE || trail == 0xEF) return '*';  // white and black star
  }
  return -1;
}

// The same text with the full-width forms folded as they are read. A byte of 0x80 or more takes
// the byte after it along, whatever it is; one at the very end is dropped. A trail byte can never
// be the zero that ends the text: no folding has a zero trail, so such a pair stops the reading.
class FoldedChars {
 public:
  explicit FoldedChars(std::string_view text)
      : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()) {}
  int Peek() {
    if (p_ == end_) return -1;
    const unsigned lead = *p_;
    step_ = 1;
    if (lead < 0x80) return static_cast<int>(lead);
    if (end_ - p_ < 2) return -1;
    step_ = 2;
    return Fold(lead, p_[1]);
  }
  void Next() { p_ += step_; }  // only after Peek
  std::uint64_t SkipAsciiDigits() { return SkipDigitBytes(p_, end_); }

 private:
  const unsigned char* p_;
  const unsigned char* end_;
  int step_ = 1;
};

// What the reading found: the number is +-K x 10^power, K being the kept significant digits
// (from the first nonzero one) as an integer.
struct Decimal {
  bool number = false;    // a mantissa was found
  bool negative = false;
  bool cut = false;       // there were more than 24 significant digits
  bool round_up = false;  // ... and the 25th is 5 or more
  int count = 0;          // kept significant digits, at most 24; 0 when all were zeros
  std::uint64_t head = 0;  // the first min(count, 19) of them, as an integer
  std::int64_t power = 0;
  // The kept digits as characters, and room for "e<power>". The scan stores only those past the
  // head: the common case never needs the characters, and Settle writes the head's out itself.
  char digits[kKeptDigits + 24];
};

template <class Chars>
inline void Advance(Chars& in, int& c) {
  in.Next();
  c = in.Peek();
}

// Takes a run of digits from c on into d; returns how many it kept. Digits past the 24th count as
// zeros: before the point each still moves it, after the point they add nothing.
template <class Chars>
inline int TakeDigits(Chars& in, int& c, Decimal& d, bool before_point) {
  int count = d.count;
  std::uint64_t head = d.head;
  for (; IsDigit(c) && count < kHeadDigits; Advance(in, c)) {
    head = head * 10 + static_cast<unsigned>(c - '0');
    ++count;
  }
  d.head = head;
  if (IsDigit(c)) {  // rare: beyond 19 digits
    for (; IsDigit(c) && count < kKeptDigits; Advance(in, c)) {
      d.digits[count++] = static_cast<char>(c);
    }
    if (IsDigit(c)) {
      if (!d.cut) d.round_up = c >= '5';  // the 25th
      d.cut = true;
      std::uint64_t n = 0;
      while (IsDigit(c)) {
        const std::uint64_t run = in.SkipAsciiDigits();
        if (run == 0) {  // a folded full-width digit
          ++n;
          in.Next();
        }
        n += run;
        c = in.Peek();
      }
      if (before_point) d.power += static_cast<std::int64_t>(n);
    }
  }
  const int kept = count - d.count;
  d.count = count;
  return kept;
}

// Reads white space and the longest leading number into d. Returns the character that stopped
// the reading (-1 at the end of the view); nothing before it was a byte of 0x80 or more.
template <class Chars>
inline int Scan(Chars in, Decimal& d) {
  int c = in.Peek();
  while (IsSpace(c)) Advance(in, c);
  if (c == '+' || c == '-') {
    d.negative = c == '-';
    Advance(in, c);
  }

  bool mantissa = IsDigit(c);
  while (c == '0') Advance(in, c);
  TakeDigits(in, c, d, true);

  if (c == '.') {
    Advance(in, c);
    if (!mantissa && !IsDigit(c)) return c;
    mantissa = true;
    if (d.count == 0) {
      std::uint64_t zeros = 0;  // they only place the point
      for (; c == '0'; Advance(in, c)) ++zeros;
      d.power -= static_cast<std::int64_t>(zeros);
    }
    d.power -= TakeDigits(in, c, d, false);
  }
  if (!mantissa) return c;
  d.number = true;

  if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
    // Without a digit after the letter (and its sign) the number ends before the letter; nothing
    // after the number matters, so there is nothing to undo.
    Advance(in, c);
    bool negative = false;
    if (c == '+' || c == '-') {
      negative = c == '-';
      Advance(in, c);
    }
    if (IsDigit(c)) {
      int value = 0;
      do {
        value = value * 10 + (c - '0');
        if (value > kExponentCap) {
          value = kExponentCap + 1;  // its further digits are skipped
          break;
        }
        Advance(in, c);
      } while (IsDigit(c));
      d.power += negative ? -value : value;
    }
  }
  return c;
}

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPow10 = 22;  // 10^22 is the largest power of ten that is a double

constexpr std::uint64_t Pow(std::uint64_t base, int n) {
  std::uint64_t r = 1;
  while (n-- > 0) r *= base;
  return r;
}

struct Pow5Tables {
  std::uint64_t pow5[kMaxExactPow10 + 1];
  std::uint64_t limit[kMaxExactPow10 + 1];  // the largest m with m x 5^p < 2^54
  std::uint64_t pow10[16];                  // 10^0 .. 10^15, all below 2^53
};
constexpr Pow5Tables MakeTables() {
  Pow5Tables t{};
  for (int p = 0; p <= kMaxExactPow10; ++p) {
    t.pow5[p] = Pow(5, p);
    t.limit[p] = ((std::uint64_t{1} << 54) - 1) / t.pow5[p];
  }
  for (int p = 0; p < 16; ++p) t.pow10[p] = Pow(10, p);
  return t;
}
constexpr Pow5Tables kTables = MakeTables();

// The double just below a positive finite one.
inline double Below(double value) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) - 1);
}

// k x 10^p for k <= 2^53, 0 <= p <= 22: the product of two exact doubles, rounded once (to even),
// then moved down when it was an exact half that went to the upper neighbour.
inline double ScaleUp(std::uint64_t k, int p) {
  double r = static_cast<double>(static_cast<std::int64_t>(k)) * kPow10[p];
  const std::uint64_t odd = k >> std::countr_zero(k);
  if (odd <= kTables.limit[p]) {
    const std::uint64_t m = odd * kTables.pow5[p];  // the value is m x 2^t, m odd, m < 2^54
    // 54 bits: a half. Its lower neighbour is (m >> 1) x 2^(t+1); when that is odd, even rounding
    // took the upper one.
    if ((m >> 53) != 0 && (m & 2) != 0) r = Below(r);
  }
  return r;
}

// The magnitude of k x 10^p when the quick rounding applies to it.
inline bool TryQuick(std::uint64_t k, std::int64_t p, double& out) {
  if (k > kExactLimit) return false;
  if (p >= 0) {
    if (p <= kMaxExactPow10) {
      out = ScaleUp(k, static_cast<int>(p));
      return true;
    }
    // 123e30 is 123000000000e22: move powers of ten into k while it stays exact.
    if (p <= kMaxExactPow10 + 15 && k <= kExactLimit / kTables.pow10[p - kMaxExactPow10]) {
      out = ScaleUp(k * kTables.pow10[p - kMaxExactPow10], kMaxExactPow10);
      return true;
    }
    return false;
  }
  if (p >= -kMaxExactPow10) {
    // A quotient of two exact doubles, rounded once; never a half (see the top of the file).
    out = static_cast<double>(static_cast<std::int64_t>(k)) / kPow10[-p];
    return true;
  }
  return false;
}

// An unsigned integer of up to 160 bits, just enough for K x 5^23 < 10^24 x 5^23 < 2^134.
class Wide {
 public:
  void MulAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t t = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
  }
  // Divides in place, returns the remainder.
  std::uint32_t DivMod(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (int i = kLimbs - 1; i >= 0; --i) {
      const std::uint64_t t = (rest << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(t / divisor);
      rest = t % divisor;
    }
    return static_cast<std::uint32_t>(rest);
  }
  int LowestBit() const {  // not on zero
    int i = 0;
    while (limbs_[i] == 0) ++i;
    return 32 * i + std::countr_zero(limbs_[i]);
  }
  int HighestBit() const {  // not on zero
    int i = kLimbs - 1;
    while (limbs_[i] == 0) --i;
    return 32 * i + std::bit_width(limbs_[i]) - 1;
  }
  bool Bit(int n) const { return ((limbs_[n / 32] >> (n % 32)) & 1) != 0; }

 private:
  static constexpr int kLimbs = 5;
  std::uint32_t limbs_[kLimbs] = {};
};

// value is the correctly rounded (half to even) double of digits x 10^p, -11 <= p <= 23; gives
// the rule's double, which differs only when the decimal is exactly halfway.
double SettleHalf(const char* digits, int count, int p, double value) {
  Wide m;
  for (int i = 0; i < count; ++i) m.MulAdd(10, static_cast<std::uint32_t>(digits[i] - '0'));
  if (p >= 0) {
    for (int left = p; left > 0;) {
      const int step = std::min(left, 13);  // 5^13 < 2^32
      m.MulAdd(static_cast<std::uint32_t>(kTables.pow5[step]), 0);
      left -= step;
    }
  } else if (m.DivMod(static_cast<std::uint32_t>(kTables.pow5[-p])) != 0) {
    return value;  // not a dyadic rational
  }
  const int low = m.LowestBit();
  if (m.HighestBit() - low + 1 == 54 && m.Bit(low + 1)) return Below(value);
  return value;
}

// The magnitude of the decimal when the quick rounding did not take it as read.
[[gnu::noinline]] double Settle(Decimal& d) {
  char* const text = d.digits;  // becomes "<digits>e<p>" in place
  std::to_chars(text, text + kHeadDigits, d.head);  // exactly min(count, 19) digits: head's first is not 0
  int count = d.count;
  std::int64_t p = d.power;
  if (d.round_up) {
    // One unit up in the 24th place; a carry can run through all the digits.
    int i = count - 1;
    while (i >= 0 && text[i] == '9') --i;
    if (i < 0) {  // 99...9 + 1 = 10^24
      text[0] = '1';
      p += count;
      count = 1;
    } else {
      ++text[i];
      p += count - (i + 1);
      count = i + 1;
    }
  }
  // Without trailing zeros K may turn out small enough for the quick rounding after all (and it
  // must take it: see the top of the file).
  const int read = count;
  while (text[count - 1] == '0') {
    --count;
    ++p;
  }
  if (count <= kHeadDigits && (count != read || d.count > kHeadDigits)) {
    std::uint64_t k = 0;
    for (int i = 0; i < count; ++i) k = k * 10 + static_cast<unsigned>(text[i] - '0');
    double quick;
    if (TryQuick(k, p, quick)) return quick;
  }

  // From 10^309 on every value overflows, below 10^-324 every one is under half the smallest
  // subnormal; this also settles every P beyond +-5200.
  if (p + count - 1 >= 309) return kInfinity;
  if (p + count <= -324) return 0.0;

  text[count] = 'e';
  const char* const end = std::to_chars(text + count + 1, text + sizeof d.digits, p).ptr;
  double value = 0.0;
  const std::from_chars_result r = std::from_chars(text, end, value);
  if (r.ec == std::errc::result_out_of_range) return p + count > 0 ? kInfinity : 0.0;
  if (p >= -11 && p <= 23) value = SettleHalf(text, count, static_cast<int>(p), value);
  return value;
}

inline double Compose(Decimal& d) {
  double magnitude = 0.0;
  if (d.count != 0) {
    if (d.count > kHeadDigits || !TryQuick(d.head, d.power, magnitude)) magnitude = Settle(d);
  }
  return d.negative ? -magnitude : magnitude;
}

}  // namespace

double ReadNumber(std::string_view text) {
  Decimal d;
  Scan(RawChars(text), d);
  return d.number ? Compose(d) : 0.0;
}

double ToNumber(std::string_view text) {
  // Folding changes nothing before the first byte of 0x80 or more; read the text again, folding,
  // only when the plain reading stopped at one.
  Decimal d;
  if (Scan(RawChars(text), d) >= 0x80) {
    d = Decimal();
    Scan(FoldedChars(text), d);
  }
  return d.number ? Compose(d) : 0.0;
}

float ToSingle(std::string_view text) { return NarrowToSingle(ToNumber(text)); }

float NarrowToSingle(double value) { return static_cast<float>(value); }

}  // namespace calc
