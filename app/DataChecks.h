#pragma once
// The start-up check of the game's shipped data files: the catalogue, the level tuning, the
// service switches, the string tables and the sound recipes. The first bad file stops the game
// with status 2 and a message naming the file and the field.

#include <string>

namespace app {

/// Returns "" when every data file is sound, else the first complaint,
/// "<file>: <field>: <what is wrong>".
std::string CheckDataFiles();

}  // namespace app
