#pragma once
// What an HTML5 ad package of a widget is made of, asked of its pagelet:
// the block beside a file with the player, the pictures and the player
// named without a folder, and the files they are read from.

#include "export/adpackage.h"

#include <string>

class CPagelet;

// The block is asked for with the widget's PreviewPath (the folder put in
// front of every file name beside a written file) emptied for the call and
// put back after it, so the widget is left as it was. The support files are
// those of the resource list but the applet's class file, which a package
// never carries, and the player's script from the class file's folder.
CAdPackageSource AdPackageSourceOf(CPagelet& pagelet);
