/*
 * Turns a typed formula into a list of stack steps and evaluates those steps on draws. ReadFormula
 * first counts characters, taking each UTF-8 start byte as one, and refuses an over-long text. It
 * then drops blanks, keeping each character's typed position, and hands the rest to FormulaReader.
 * The reader descends recursively, emitting the operands of each operation before its operator,
 * and throws a Refusal at the first fault; ReadFormula turns that into the fault, position and
 * reason of a FormulaReading. Evaluate and ValueOn both run the steps through Run and differ only
 * in where a position's number comes from.
 */
#include "lab/formula.hpp"

#include <algorithm>

#include "stats/draw_table.hpp"
#include "stats/statistics.hpp"

namespace sortilux::lab {

namespace {

// The wheels' codes as in the official history, BARI .. VENEZIA, then NAZIONALE.
constexpr std::array<std::string_view, kWheelCount> kWheelCodes = {"BA", "CA", "FI", "GE", "MI", "NA",
                                                                   "PA", "RM", "TO", "VE", "RN"};

// kFunctions is searched before the wheel names, so a name matching both is read as a function.
struct FunctionName {
  std::string_view name;
  Formula::Op op;
};
constexpr std::array<FunctionName, 3> kFunctions = {
    {{"vert", Formula::Op::Vert}, {"diam", Formula::Op::Diam}, {"compl", Formula::Op::Compl}}};

// These are the bytes ReadFormula drops before reading, so "BA 1" reads as "BA1" and "1 2" as the
// number 12.
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Whether a byte starts a character: UTF-8 continuation bytes belong to the character
// before them, unless there is none.
bool StartsCharacter(unsigned char c, int charactersBefore) { return (c & 0xC0) != 0x80 || charactersBefore == 0; }

// Both the two-letter codes and the full wheel names are tried, giving the wheel index 0..10.
std::optional<int> WheelOfName(std::string_view name) {
  for (int w = 0; w < kWheelCount; ++w)
    if (SameName(name, kWheelCodes[static_cast<std::size_t>(w)]) || SameName(name, WheelName(w))) return w;
  return std::nullopt;
}

// The value of the steps, `at(p)` giving the number at position p of the base draw.
template <class PositionValue>
int Run(std::span<const Formula::Step> steps, PositionValue&& at) {
  // Each parenthesis keeps at most one value waiting for its right-hand term.
  std::array<int, kMaxFormulaNesting + 4> stack{};
  // top is the count of values on the stack; each binary step pops its right-hand value and
  // combines it with the one below.
  std::size_t top = 0;
  for (const Formula::Step& s : steps) {
    switch (s.op) {
      case Formula::Op::Position:
        stack[top++] = at(s.value);
        break;
      case Formula::Op::Number:
        stack[top++] = s.value;
        break;
      case Formula::Op::Add:
        --top;
        // Fuori90 brings the sum or difference back into the 1..90 range of numbers.
        stack[top - 1] = Fuori90(stack[top - 1] + stack[top]);
        break;
      case Formula::Op::Subtract:
        --top;
        stack[top - 1] = Fuori90(stack[top - 1] - stack[top]);
        break;
      case Formula::Op::Vert:
        stack[top - 1] = Vertibile(stack[top - 1]);
        break;
      case Formula::Op::Diam:
        stack[top - 1] = Diametrale(stack[top - 1]);
        break;
      case Formula::Op::Compl:
        stack[top - 1] = Complemento(stack[top - 1]);
        break;
    }
  }
  // After the steps of a formula that was read without fault, exactly one value is left, at the
  // bottom.
  return stack[0];
}

// Raised inside the reader to leave it at the first fault.
struct Refusal {
  // position counts characters from 1, in the text as typed with its blanks.
  FormulaFault fault;
  int position;
  std::string reason;
};

}  // namespace

// A recursive-descent reader over the text without its blanks; each character kept with
// its place in the text as typed.
struct FormulaReader {
  struct Char {
    unsigned char c;
    int position;  // from 1, in characters
  };
  std::vector<Char> text;
  std::size_t at = 0;
  int nesting = 0;
  // When the reader reaches the end, Here reports this position, so a fault there points just past
  // the text: typed "BA" has end 3.
  int end = 1;  // the position just past the last character
  Formula formula;

  bool AtEnd() const { return at >= text.size(); }
  unsigned char Peek() const { return AtEnd() ? 0 : text[at].c; }
  int Here() const { return AtEnd() ? end : text[at].position; }

  // An operator as the reasons quote it.
  static std::string Shown(unsigned char c) { return std::string(1, static_cast<char>(c)); }

  // Refusal is caught only in ReadFormula, which ends the reading at the first fault.
  [[noreturn]] static void Refuse(FormulaFault fault, int position, std::string reason) {
    throw Refusal{fault, position, std::move(reason)};
  }

  // The formula keeps the whole typed text, blanks included; its steps are moved out, so this is
  // called once.
  Formula Finish(std::string_view typed) {
    formula.text_ = std::string(typed);
    return std::move(formula);
  }

  // value fits a byte: positions are 0..54 and numbers 1..90.
  void Emit(Formula::Op op, int value = 0) { formula.steps_.push_back({op, static_cast<std::uint8_t>(value)}); }

  // formula := term { ("+" | "-") term }
  void ReadSum() {
    // The sum groups from the left: "1-2+3" emits 1 2 Subtract 3 Add, which is (1-2)+3.
    ReadTerm(nullptr);
    while (Peek() == '+' || Peek() == '-') {
      // The operator is copied before its term is read, so a missing term can be reported at the
      // operator's position.
      const Char op = text[at++];
      ReadTerm(&op);
      Emit(op.c == '+' ? Formula::Op::Add : Formula::Op::Subtract);
    }
  }

  // A run of digits read as a whole number (large ones kept large, never overflowing),
  // and the digits as typed.
  int ReadDigits(std::string& digits) {
    int value = 0;
    while (IsDigit(Peek())) {
      digits += static_cast<char>(text[at].c);
      // The cap keeps the value from overflowing: "99999999" gives 1,000,000, still refused as
      // above 90, and digits keep the typed text for the reason.
      value = std::min(value * 10 + (text[at++].c - '0'), 1'000'000);
    }
    return value;
  }

  // `op`: the operator the term follows, if any (for the reason when the term is missing).
  void ReadTerm(const Char* op) {
    const int start = Here();
    const unsigned char c = Peek();
    if (IsDigit(c)) {
      std::string digits;
      const int n = ReadDigits(digits);
      if (n < 1 || n > 90) Refuse(FormulaFault::Number, start, "I numeri vanno da 1 a 90: " + digits + " non lo è.");
      Emit(Formula::Op::Number, n);
      return;
    }
    if (IsLetter(c)) {
      std::string name;
      while (IsLetter(Peek())) name += static_cast<char>(text[at++].c);
      for (const FunctionName& f : kFunctions) {
        if (!SameName(name, f.name)) continue;
        // Since blanks are gone, "vert (BA1)" passes this check too.
        if (Peek() != '(')
          Refuse(FormulaFault::UnexpectedText, Here(),
                 "Dopo " + std::string(f.name) + " ci vuole la parentesi: " + std::string(f.name) + "(…).");
        ReadParenthesis();
        // The function's step comes after the steps of its argument.
        Emit(f.op);
        return;
      }
      const std::optional<int> wheel = WheelOfName(name);
      if (!wheel)
        Refuse(FormulaFault::UnknownName, start,
               "\"" + name + "\" non è una ruota (BA … VE, RN o BARI … NAZIONALE) né una funzione (vert, diam, compl).");
      const int placeAt = Here();
      if (!IsDigit(Peek()))
        Refuse(FormulaFault::Place, placeAt, "Dopo " + name + " manca la posizione, da 1 a 5 (per esempio " + name + "1).");
      std::string digits;
      const int place = ReadDigits(digits);
      if (place < 1 || place > kNumbersPerWheel)
        Refuse(FormulaFault::Place, placeAt, "La posizione va da 1 a 5: " + name + digits + " non c'è.");
      // wheels_ records every wheel the formula reads; ValueOn refuses a draw in which any of them
      // was not drawn.
      formula.wheels_ |= static_cast<std::uint16_t>(1U << *wheel);
      // Position index wheel * 5 + place - 1: CA3 is 1 * 5 + 2 = 7, which PositionName turns back
      // into "CA3".
      Emit(Formula::Op::Position, *wheel * kNumbersPerWheel + place - 1);
      return;
    }
    if (c == '(') {
      ReadParenthesis();
      return;
    }
    // No term here.
    if (op != nullptr && (AtEnd() || c == '+' || c == '-' || c == ')'))
      Refuse(FormulaFault::MissingTerm, op->position, "Dopo \"" + Shown(op->c) + "\" manca un numero o una posizione.");
    // A sign where a term should start, as in "+3" or "(-3", is reported at the sign itself.
    if (c == '+' || c == '-')
      Refuse(FormulaFault::MissingTerm, start, "Prima di \"" + Shown(c) + "\" manca un numero o una posizione.");
    if (AtEnd()) {
      // Only after an opening parenthesis: the text ends inside it.
      Refuse(FormulaFault::Parenthesis, text[at - 1].position, "Questa parentesi non è mai chiusa.");
    }
    if (c == ')') {
      // For "()" the fault points at the opening parenthesis, not the closing one.
      if (at > 0 && text[at - 1].c == '(')
        Refuse(FormulaFault::Parenthesis, text[at - 1].position, "Tra le parentesi non c'è nulla.");
      Refuse(FormulaFault::Parenthesis, start, "Questa parentesi chiude senza essere stata aperta.");
    }
    Refuse(FormulaFault::UnexpectedText, start, "Qui ci vuole un numero, una posizione (come BA1) o una funzione.");
  }

  // "(" formula ")", the opening one next.
  void ReadParenthesis() {
    const Char open = text[at++];
    // nesting counts the parentheses still open; it is lowered only when one closes, and a refusal
    // ends the whole reading anyway.
    if (++nesting > kMaxFormulaNesting)
      Refuse(FormulaFault::TooDeep, open.position,
             "Più di " + std::to_string(kMaxFormulaNesting) + " parentesi una dentro l'altra.");
    ReadSum();
    if (AtEnd()) Refuse(FormulaFault::Parenthesis, open.position, "Questa parentesi non è mai chiusa.");
    if (Peek() != ')') RefuseAfterTerm();
    ++at;
    --nesting;
  }

  // What follows a term where only an operator, a closing parenthesis or the end fit.
  [[noreturn]] void RefuseAfterTerm() {
    const unsigned char c = Peek();
    // Inside a parenthesis a ')' is consumed before this is called, so a ')' here closes one that
    // was never opened.
    if (c == ')') Refuse(FormulaFault::Parenthesis, Here(), "Questa parentesi chiude senza essere stata aperta.");
    if (c == '(' || IsLetter(c) || IsDigit(c))
      Refuse(FormulaFault::UnexpectedText, Here(), "Tra due termini ci vuole \"+\" o \"-\".");
    Refuse(FormulaFault::UnexpectedText, Here(),
           "Carattere inatteso: si scrivono solo posizioni, numeri, vert, diam, compl, \"+\", \"-\" e parentesi.");
  }
};

std::string PositionName(int position) {
  // An out-of-range position gives an empty name.
  if (position < 0 || position >= kFormulaPositions) return {};
  return std::string(kWheelCodes[static_cast<std::size_t>(position / kNumbersPerWheel)]) +
         static_cast<char>('1' + position % kNumbersPerWheel);
}

int Formula::Evaluate(const std::array<std::uint8_t, kFormulaPositions>& positions) const {
  return Run(steps_, [&](int p) { return static_cast<int>(positions[static_cast<std::size_t>(p)]); });
}

std::optional<int> Formula::ValueOn(const DrawTable& draws, int draw) const {
  // No value for a formula without steps, a draw outside 1..Count(), or a draw missing any wheel
  // the formula reads.
  if (steps_.empty() || draw < 1 || draw > draws.Count() || (wheels_ & ~draws.DrawnWheels(draw)) != 0) return std::nullopt;
  return Run(steps_, [&](int p) {
    return static_cast<int>(draws.Extracted(draw, p / kNumbersPerWheel)[static_cast<std::size_t>(p % kNumbersPerWheel)]);
  });
}

FormulaReading ReadFormula(std::string_view text) {
  FormulaReading reading;
  const auto refuse = [&](FormulaFault fault, int position, std::string reason) {
    reading.fault = fault;
    reading.position = position;
    reading.reason = std::move(reason);
    return reading;
  };
  FormulaReader reader;
  int characters = 0;
  // This first pass refuses a text that is too long before any of it is stored; the position
  // reported is one past the limit.
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Continuation bytes are not counted, except one at the very start, which counts as a
    // character.
    if (!StartsCharacter(c, characters)) continue;
    if (++characters > kMaxFormulaCharacters)
      return refuse(FormulaFault::TooLong, characters,
                    "La formula ha più di " + std::to_string(kMaxFormulaCharacters) + " caratteri.");
  }
  characters = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (StartsCharacter(c, characters)) ++characters;
    // Blanks are dropped but still counted, so positions match the text as typed.
    if (!IsBlank(c)) reader.text.push_back({c, characters});
  }
  reader.end = characters + 1;
  // A text of nothing but blanks is refused here as empty too.
  if (reader.text.empty()) return refuse(FormulaFault::Empty, 1, "La formula è vuota.");
  try {
    reader.ReadSum();
    // A complete sum followed by leftover text, such as "BA1 2", is refused at the leftover
    // character.
    if (!reader.AtEnd()) reader.RefuseAfterTerm();
  } catch (Refusal& r) {
    return refuse(r.fault, r.position, std::move(r.reason));
  }
  reading.formula = reader.Finish(text);
  return reading;
}

std::string FormulaProblemText(const FormulaReading& reading) {
  if (reading.fault == FormulaFault::None) return {};
  std::string text = reading.reason;
  // The trailing period is dropped so that the position fits inside the sentence: "... (carattere
  // 4)."
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text + " (carattere " + std::to_string(reading.position) + ").";
}

}  // namespace sortilux::lab
