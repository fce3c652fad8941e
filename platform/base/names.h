#pragma once
// Who makes the programs, and the name of their folders in the user's own
// places: one spelling for the host, the server, glintra and the platform.

// The settings key of every program: Software\<company>\<program>.
inline constexpr const char* kCompanyName = "Norvane";
// The folder under the user's configuration, data and cache folders
// ($XDG_CONFIG_HOME/PallimaGlintra, ...).
inline constexpr const char* kUserFolderName = "PallimaGlintra";
// The file that `cmake --install` leaves in the installed program folder. A
// folder with it is the system's, even where this user (root, or a group
// that may write a shared install) could write it: the programs put their
// temporary files and the user's templates in the user's own folders then.
inline constexpr const char* kInstalledMarkerName = "installed-program-folder";
