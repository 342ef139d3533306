#pragma once
// One profile (INI) file, read and written through the platform's profile functions.
// The object holds only the path: every call reads or writes the file anew.

#include <charconv>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class clsIniFile {
 public:
  // The file path; empty until set.
  const std::string& File() const { return m_File; }
  // Sets the file path, stored as given without any check.
  void File(std::string Value) { m_File = std::move(Value); }

  // The value of strKey in strSection, at most 4095 characters; empty text when missing.
  std::string GetValue(const std::string& strSection, const std::string& strKey) const;

  // Writes vntValue as the value of strKey in strSection; a failed write goes unnoticed.
  void WriteValue(const std::string& strSection, const std::string& strKey, const std::string& vntValue) const;

  // Numbers are written with the point as decimal separator whatever the user's locale.
  template <typename T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) void WriteValue(const std::string& strSection,
                                                                                const std::string& strKey,
                                                                                T vntValue) const {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, vntValue);
    WriteValue(strSection, strKey, std::string(text, result.ptr));
  }

  // The lines key=value of strSection; a non-empty list ends with one empty element.
  std::vector<std::string> GetSection(const std::string& strSection) const;

  // The key names of strSection; a non-empty list ends with one empty element.
  std::vector<std::string> GetSectionKeys(const std::string& strSection) const;

 private:
  std::string m_File;
};
