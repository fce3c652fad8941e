#pragma once
// The templates a dialog works on: its own pagelet, made when the dialog
// opens, and the parallel lists of titles, descriptions and paths it found.
// Reading and writing template files happens on this pagelet, never on the
// document's, so a listing never disturbs the widget being edited.

#include "host/client/pagelet.h"

#include <functional>
#include <string>
#include <vector>

class CTemplateList {
public:
    // FALSE when the pagelet cannot be made (the client may have told why;
    // with whyNot it has not, and the reason is there: CPagelet::Create).
    bool Create(std::string* whyNot = nullptr);
    void Enumerate();
    void Remove(size_t index);

    CPagelet m_pagelet;
    std::vector<std::string> m_aTitles;
    std::vector<std::string> m_aDescriptions;
    std::vector<std::string> m_aPaths;

    // The path a template of this name is written to:
    // folder + "/" + name + "_" + ProgID + ".pgt"; the bare folder with its
    // '/' for an empty name. The folder is the server folder when it can be
    // written, else UserTemplateFolder (made when it is written to).
    std::string PathFor(const std::string& name) const;
    // Whether a template of this name is there already, in either folder.
    bool NameTaken(const std::string& name) const;
    // Whether the template's file can be renamed or deleted: a template
    // shipped in a read-only server folder cannot.
    bool CanChange(size_t index) const;

    // Whether this program may change what is in a folder: FolderIsWritable.
    // Tests put a folder of their own out of reach here, since root may
    // write anywhere.
    static std::function<bool(const std::string&)> s_folderWritable;
};
