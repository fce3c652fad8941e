#pragma once
// Whether the support files of a written widget or page are really beside
// it. The pagelet copies them as it writes, but its interface answers only
// whether the file itself was written: on a full disk the widget is written
// and its picture is not, and the widget loses the picture when it is next
// opened. So every host that has support files copied looks afterwards.

#include <string>
#include <vector>

class CPagelet;

// A support file that is not in the folder, and the system's reason.
struct CMissingSupportFile {
    std::string name;
    std::string reason;  // in the system's words: "No space left on device"
};

// The support files the pagelet lists that are not in folder. Each one is
// copied once more from where the pagelet has it: that gives the reason
// the copy failed, or puts the file in place when the cause has gone.
std::vector<CMissingSupportFile> FindMissingSupportFiles(const CPagelet& pagelet, const std::string& folder);

// The message for the user: what was written and which support files are
// not beside it, and why ("" when none is missing). Outside text in it is
// made fit to show (DisplayText).
std::string MissingSupportFilesMessage(const std::string& writtenPath, const std::vector<CMissingSupportFile>& missing);

// Both after a widget or page was written: the support files looked for in
// its folder, and the message ("" when all are there).
std::string CheckSupportFilesBeside(const CPagelet& pagelet, const std::string& writtenPath);
