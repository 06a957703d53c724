#pragma once
// What a run prints on its output, one line at a time.

#include <cstdio>
#include <string_view>

namespace sightrun::app {

/// Writes `line` and a newline to `out` and flushes it, so that a reader sees each line as it
/// happens. An output that has gone (the reader of a pipe exited, the terminal closed) is not an
/// error here: the quit signal that comes with it ends the run, which still saves.
inline void PrintLine(std::FILE* out, std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

} // namespace sightrun::app
