#pragma once
// Reading a text column of an SQLite row, shared by the stores kept in SQLite files.

#include <sqlite3.h>

#include <cstddef>
#include <string>

namespace eng {

/// The text of `column` in the current row of `stmt`, whole (embedded NULs included); empty for
/// NULL.
inline std::string ColumnText(sqlite3_stmt* stmt, int column)
{
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (text == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

} // namespace eng
