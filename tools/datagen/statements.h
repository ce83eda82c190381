#pragma once
// The quiz statements: true ones for Facts.txt, false ones for Fiction.txt.
#include <string>

namespace datagen {

// Exactly 100 lines, each ending in LF: the quiz draws slots 0-99 and expects every one filled.
std::string quizStatements(bool facts);

}  // namespace datagen
