// Text from outside the program (file and directory names, a data file's texts) as every output
// shows it: literally, whatever characters it holds. Line output escapes what a terminal or a
// line-reading script would act on; sentences isolate the text's writing direction.
#pragma once

#include <string>
#include <string_view>

namespace oskaplot {

// UTF-8 text with every character that could change what else a line shows written as an
// escape: the C0 controls except tab (a newline as \x0a, ESC as \x1b), DEL and the C1 controls
// as \xNN, the invisible bidirectional formatting characters (overrides, embeddings, isolates,
// the direction marks) as \uNNNN. A byte that is not part of valid UTF-8 shows as \xNN too.
// Everything else, right-to-left letters included, is kept as it is.
std::string escapedForLine(std::string_view utf8);

// First strong isolate (U+2068) and pop directional isolate (U+2069): text between them takes
// its own direction and leaves the sentence around it in its order.
inline constexpr const char* kFirstStrongIsolate = "\u2068";
inline constexpr const char* kPopDirectionalIsolate = "\u2069";

// The text between the two isolates, for embedding in a sentence.
std::string isolated(std::string_view utf8);

}  // namespace oskaplot
