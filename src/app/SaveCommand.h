#pragma once
// `offroad [--save PATH] save dump | get KEY | set KEY TEXT | set-int KEY N`: inspect or edit a record.
#include <iosfwd>
#include <string>
#include <vector>

namespace offroad {

/// Runs the save command; `args` are the words after "save". `savePath` empty means defaultSavePath().
/// Prints results on `out`, messages and the record's own "save: " lines on `err`. Reading a missing file
/// creates nothing; set and set-int create the file, not a missing folder.
///
/// Exit codes: 0 done; 1 the key is absent (get), or the record could not be read (dump and get on a file
/// that was moved aside as unreadable) or written; 2 bad arguments, nothing written.
///
/// `dump` prints one "KEY<TAB>int|text<TAB>VALUE" line per entry, sorted by key, with backslash, tab,
/// newline and carriage return in keys and values written as \\ \t \n \r. `get` prints the value as stored.
int runSaveCommand(const std::vector<std::string>& args, const std::string& savePath, std::ostream& out,
                   std::ostream& err);

}  // namespace offroad
