// Safe replacement of files: every file the suite overwrites is first copied to its
// backup name, and new contents go to a temporary file in the same folder that is then
// renamed over the target, so a crash or a full disk never leaves half a file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelmor {

// "~" after the dot of the extension ('x.eql' gives 'x.~eql'); a file whose extension is
// shorter than 2 characters (none, or a bare ".") gets the extension ".~".
std::string BackupFileName(std::string_view file_name);

// Copies the file to its backup name as a new file with the file's permissions, replacing
// an older backup; a link at the backup name is replaced, never written through, and a
// folder, device or pipe there is left alone. 1 copied, 0 no such file, -1 failed, and
// Reason (when given) says why.
int CopyToBackup(const std::string& file_name, std::string* reason = nullptr);

// Replaces the file's contents with Bytes through a temporary file in the same folder.
// On failure the target is untouched and no temporary file is left; false, and Reason
// (when given) says why in a sentence for the user ("No space left on device.").
// An existing target keeps its permissions (a new one gets them from the file creation
// mask); a symbolic link is written through. A target that is a folder, a device or a
// pipe is never replaced. Orphaned temporary files in the folder go first.
bool WriteFileAtomic(const std::string& file_name, std::string_view bytes,
                     std::string* reason = nullptr);

// Removes the temporary files of WriteFileAtomic's naming (".NAME.PID-N.tmp") in Folder
// that a process that is gone left there before this program started (killed while
// saving); the count removed.
int RemoveOrphanedTemporaryFiles(const std::string& folder);

// What tells one state of a file from another: a save by any program gives it another
// modification time, size or (written through a temporary file) another inode.
struct FileStamp {
  bool Exists = false;
  int64_t Modified = 0;  // [ns since 1970]
  int64_t Size = 0;
  uint64_t Device = 0, Inode = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOfFile(const std::string& file_name);

// Modification time of the file [ns since 1970]; 0 when it does not exist.
int64_t FileModificationTime(const std::string& file_name);

}  // namespace kelmor
