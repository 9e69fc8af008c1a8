#pragma once
// A text field of fixed room, as the figure's settings keep them: a longer
// text is cut to the room whenever it is assigned, so a figure never holds
// (or writes back) more than its field can store.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace pendrel {

template <std::size_t Room>
class TShortText {
 public:
  static constexpr std::size_t kRoom = Room;

  TShortText() = default;
  TShortText(const char* text) { Assign(text); }
  TShortText(std::string_view text) { Assign(text); }
  TShortText(const std::string& text) { Assign(text); }
  TShortText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  TShortText& operator=(const std::string& text) { return *this = std::string_view(text); }
  TShortText& operator=(const char* text) { return *this = std::string_view(text); }

  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }
  operator std::string_view() const { return text_; }
  bool empty() const { return text_.empty(); }
  std::size_t size() const { return text_.size(); }
  void clear() { text_.clear(); }

  friend bool operator==(const TShortText& a, const TShortText& b) { return a.text_ == b.text_; }
  friend bool operator==(const TShortText& a, std::string_view b) { return a.text_ == b; }
  friend bool operator==(const TShortText& a, const char* b) { return a.text_ == b; }
  friend std::ostream& operator<<(std::ostream& out, const TShortText& t) { return out << t.text_; }
  friend std::string operator+(const std::string& a, const TShortText& b) { return a + b.text_; }
  friend std::string operator+(const char* a, const TShortText& b) { return a + b.text_; }

 private:
  void Assign(std::string_view text) { text_.assign(text.substr(0, Room)); }
  std::string text_;
};

}  // namespace pendrel
