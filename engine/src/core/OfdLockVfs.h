// The database files' locks held by their open file description.
//
// SQLite's own Unix layer locks a database file and its -shm file with POSIX
// record locks, which belong to the process: closing any descriptor of the
// file in the process, one SQLite did not open (the toolkit's file chooser
// sniffing the files of a folder, a copy, a size check), drops all of them.
// Another process then takes the database for unused, checkpoints it and
// deletes the -wal and -shm files the engine still writes to.
//
// This layer keeps SQLite's Unix layer for the files' reading, writing and
// mapping, and takes the same lock bytes as open-file-description locks
// (F_OFD_SETLK) on descriptors of its own, which no other descriptor's close
// drops. They exclude other processes' POSIX locks and one another as
// SQLite's own locks do, so other programs on the file keep their part of
// the protocol; two connections of one process exclude each other like two
// processes.
#pragma once

namespace szk::engine
{

// The layer's name for sqlite3_open_v2, registered (also as the default) at
// the first call; nullptr where the system's SQLite has no Unix layer.
const char* OfdLockVfs();

} // namespace szk::engine
