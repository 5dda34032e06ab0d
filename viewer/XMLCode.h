#pragma once
// The line-based XML dialect of the viewer's settings files (history, table
// mappings, logons, viewer settings), shared by the four lists:
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <!-- XML File Created by rexlo -->
//   ... five more comment lines ...
//   <RootName>
//   <Group>
//   <Element>escaped value</Element>
//   </Group>
//   </RootName>
//
// One element per line, lines ended by CR LF. Values are escaped so that a
// line never holds a line break or markup: "&", "<", ">", quotes and
// apostrophes become entities, a CR LF pair becomes "[[--CRLF--]]", and every
// character outside ASCII becomes a numeric reference (its Windows-1252 code
// when it has one, as files made on Windows carry them, else its Unicode
// number), so the files are plain ASCII outside the comments.
//
// One file is written at a time: XmlOpenFile, the group and element lines,
// XmlCloseFile. The lines go to a temporary file beside the target that
// replaces it only when it is complete, so a failed save leaves the old file.
#include <functional>
#include <string>
#include <string_view>

namespace viewer {

class XMLCode {
public:
    // Starts a file up to its root start tag (an empty root is "ReportExport").
    // Empty on success; "Error Creating File: " and the reason on failure,
    // when nothing is written.
    static std::string XmlOpenFile(const std::string& path, const std::string& root);
    // Writes the root end tag and puts the file in place. "XML File closed",
    // or "XML already closed" when no file is open.
    static std::string XmlCloseFile();
    // Each returns its line and writes it while a file is open.
    static std::string XmlOpenTag(const std::string& tag, const std::string& attributes = {});
    static std::string XmlCloseTag(const std::string& tag);
    static std::string XmlWriteElement(const std::string& tag, std::string_view value);

    static std::string XmlEscape(std::string_view value);
    // The unescaped value of the element on one line of a settings file.
    static std::string XmlReadValue(std::string_view line);

    // Hands every line of a settings file, without its line end, to
    // `readTags`. A missing or unreadable file hands nothing. The file's name
    // is matched without regard to letter case.
    static void ReadFile(const std::string& path, const std::function<void(const std::string&)>& readTags);

    // The common rules of every list's line reader: the line with the spaces
    // at both ends removed, and its head (up to and including the first ">";
    // empty when the line is a comment or holds no ">").
    static std::string TrimBlanks(std::string_view line);
    static std::string Head(std::string_view trimmedLine);
};

} // namespace viewer
