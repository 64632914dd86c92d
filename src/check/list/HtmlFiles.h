#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "util/FlatStringMap.h"

namespace zarvelingtop {

// Whether a file of that name is a page: its extension is .htm or .html, in any case.
bool IsHtmlName(std::string_view name);

// Takes the listing of one folder: its path, and each name in it with the type the listing tells
// (a FolderReader::Type).
using FolderListingSink = std::function<void(const std::string& folder, FlatStringMap entries)>;

// The pages of a run: those in the start directory or, when recursive, also those in every folder
// below it (symbolic links to folders are not followed), each folder read once. Appends to pages
// the path (folder + "/" + name) of every entry whose extension is .htm or .html in any case and
// that is not a directory, folder by folder, each in the order the system returns them; hidden
// files are listed. Hands each folder's listing to keep, when given. Throws IoError when a folder
// cannot be read.
void ListPages(const std::string& startDirectory, bool recursive, std::vector<std::string>& pages,
               const FolderListingSink& keep = {});

}  // namespace zarvelingtop
