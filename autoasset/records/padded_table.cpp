/*
 * Lays out records as a text table whose column widths are kept as sample strings, not numbers.
 * Start with newTableColumns(), pass every record through widenTableColumns(), and only then print
 * header, banner and rows, since padding never shortens a text that is too long.
 */
#include "autoasset/records/padded_table.h"

#include "autoasset/records/record_text.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

constexpr std::string_view kReplacementCharacter = "\uFFFD";

std::string cellText(const TableCell& cell) {
  return cell.content.isPresent() ? cell.content.description() : std::string();
}

std::string_view firstCharacter(std::string_view text) {
  std::size_t size = 1;
  // Bytes of the form 10xxxxxx continue a UTF-8 character. Starting at size 1 makes filler()
  // advance even on a stray one.
  while (size < text.size() && (static_cast<unsigned char>(text[size]) & 0xC0U) == 0x80U) {
    ++size;
  }
  return text.substr(0, size);
}

/// Repeats of `padding`, cut to `length` UTF-16 units.
std::string filler(std::string_view padding, std::size_t length) {
  std::string text;
  // Padding "ab" with length 3 gives "aba". The test for empty padding prevents an endless loop,
  // as nothing would ever reduce length.
  for (std::string_view rest = padding; length > 0 && !padding.empty();) {
    const std::string_view character = firstCharacter(rest);
    rest = character.size() < rest.size() ? rest.substr(character.size()) : padding;
    // UTF-8 has no way to write half of a surrogate pair.
    const std::string_view fitting =
        utf16Length(character) <= length ? character : kReplacementCharacter;
    text += fitting;
    length -= utf16Length(fitting);
  }
  return text;
}

}  // namespace

Dictionary newTableColumns(const TableRow& row) {
  Dictionary columns;
  for (const TableCell& cell : row) {
    // Starting from the key keeps a column at least as wide as its header.
    columns.set(cell.key, cell.key);
  }
  return columns;
}

void widenTableColumns(const TableRow& row, Dictionary& columns) {
  for (const TableCell& cell : row) {
    const std::string text = cellText(cell);
    if (utf16Length(text) > utf16Length(columns[cell.key].text())) {
      columns.set(cell.key, text);
    }
  }
}

std::string tableHeaderLine(const TableRow& row, const Dictionary& columns) {
  return joinedText(row, "|", [&columns](const TableCell& cell) {
    return paddedToReference(cell.key, columns[cell.key].text(), " ", /*isBefore=*/false);
  });
}

std::string tableBannerLine(const TableRow& row, const Dictionary& columns) {
  return joinedText(row, "|", [&columns](const TableCell& cell) {
    return paddedToReference("", columns[cell.key].text(), "=", /*isBefore=*/false);
  });
}

std::string tableRowLine(const TableRow& row, const Dictionary& columns) {
  return joinedText(row, "|", [&columns](const TableCell& cell) {
    return paddedToReference(cellText(cell), columns[cell.key].text(), " ",
                             cell.alignment == Alignment::kRight);
  });
}

std::string paddedToReference(std::string_view text, std::string_view reference,
                              std::string_view padding, bool isBefore) {
  const std::size_t length = utf16Length(text);
  const std::size_t width = utf16Length(reference);
  std::string padded(text);
  // Lengths are in UTF-16 units. A right-aligned "7" under "activeLockCount" gets 15 - 1 = 14
  // spaces in front.
  if (length < width) {
    padded.insert(isBefore ? 0 : padded.size(), filler(padding, width - length));
  }
  return padded;
}

}  // namespace orvane
