#pragma once
// The Glintra pagelet's automation interface, as its server, its hosts (the
// desktop program and glintra) and their test doubles all know it. The two
// sides meet only here: each includes this header, none links the other.

#include "platform/automation/unknown.h"
#include "platform/base/types.h"

// The name hosts create the pagelet by.
inline constexpr const char* kGlintraProgID = "PageletServer.Glintra";

// Member numbers of the dispatch interface. They are the interface: hosts
// call by number and never by name. The comment says what each takes.
enum EGlintraDispid : DISPID {
    DISPID_ProgID = 1,                      // property, text
    DISPID_Title = 2,                       // property, text
    DISPID_Description = 3,                 // property, text
    DISPID_BitmapFileName = 4,              // property, text
    DISPID_PreviewPath = 5,                 // property, text
    DISPID_LastUpdateTime = 6,              // property, date
    DISPID_ReadConfigFile = 7,              // (path) -> bool
    DISPID_WriteConfigFile = 8,             // (path) -> bool
    DISPID_Config = 9,                      // () -> bool: the wizard, TRUE on Finish
    DISPID_GetPageletTypeID = 10,           // () -> long
    DISPID_GetPageletNameID = 11,           // () -> long: the string that names it
    DISPID_GetMenuTextID = 12,              // () -> long
    DISPID_GetMessageTextID = 13,           // () -> long
    DISPID_GetTipsTextID = 14,              // () -> long
    DISPID_GetIconID = 15,                  // (size) -> long: its icon resource
    DISPID_GetHTMLSegmentNumber = 17,       // () -> short
    DISPID_GetHTMLPosition = 18,            // (segment) -> text: a position name below
    DISPID_GetHTMLBody = 19,                // (segment, output mode) -> text
    DISPID_GetResourceInstance = 20,        // () -> long: the module of the resources
    DISPID_GetResourceNumber = 21,          // () -> short
    DISPID_GetResourceName = 22,            // (index) -> text
    DISPID_GetResourceLocalPath = 23,       // (index) -> text: a folder ending in '/'
    DISPID_GetResourceWebPath = 24,         // (index) -> text
    DISPID_GetResourceLocalPathByName = 25, // (name) -> text
    DISPID_GetResourceWebPathByName = 26,   // (name) -> text
    DISPID_SetResourceLocalPath = 27,       // (index, folder) -> bool
    DISPID_WriteConfigFileEx = 28,          // (path, overwrite) -> bool
};

// GetHTMLBody's output modes: where the support files are looked for, and
// whether the script player for today's browsers follows the block.
inline constexpr SHORT kOutputBesideFile = 0;
inline constexpr SHORT kOutputWebPaths = 1;
inline constexpr SHORT kOutputBesideFileWithPlayer = 2;
inline constexpr SHORT kOutputWebPathsWithPlayer = 3;

// The support file that plays the block (the applet's class file; the
// resource list names it), and the script player for today's browsers,
// which lies where the class file lies and goes where it goes.
inline constexpr const char* kAppletClassFile = "glntfx.class";
inline constexpr const char* kPlayerScriptFile = "glntfx.js";

// Where a segment goes on a page (GetHTMLPosition).
inline constexpr const char* kPositionStyle = "style";
inline constexpr const char* kPositionScript = "script";
inline constexpr const char* kPositionCursor = "cursor";
