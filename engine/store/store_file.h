#pragma once
// File-level chores of the save store: a private file to open, and moving a bad one aside.
#include <filesystem>
#include <string>

namespace st::store_file {

// The file itself, never what a symbolic link points at. ReadOnly: a regular file whose owner
// may not write it (the player protected it), whoever this process runs as.
enum class FileState { Missing, Regular, ReadOnly, Link, NotRegular };
FileState Inspect(const std::filesystem::path& file);

// Creates the file with mode 0600 when missing and takes group/other access away from an
// existing one, so SQLite (which gives its -wal and -shm files the database's mode) never
// makes a readable save. A symbolic link is never followed. Failures are left to the open that
// follows.
void MakePrivate(const std::filesystem::path& file);

// Renames the file and its -wal/-shm/-journal companions to "<name>.corrupt-<UTC time>" (with
// "-2", "-3"... when taken). The new path of the main file, or empty with *error set.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string* error);

}  // namespace st::store_file
