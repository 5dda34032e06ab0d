/*
 * Writes and reads the viewer's settings files one line at a time. For writing, one Writer shared
 * by the whole process holds the open file: XmlOpenFile starts it, the tag and element calls add
 * lines, and XmlCloseFile renames the finished temporary file over the target. For reading,
 * ReadFile cuts the text into lines and hands each to the caller's function, which can pick out
 * the element with TrimBlanks and Head and get its text with XmlReadValue. XmlReadValue undoes
 * XmlEscape, so a change to one side needs the matching change in the other.
 */
#include "viewer/XMLCode.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/report/ReportFiles.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Utf8.h"

namespace fs = std::filesystem;

namespace viewer {

namespace {

constexpr const char* CrLf = "\r\n";
constexpr const char* CrLfMarker = "[[--CRLF--]]";
constexpr const char* ProgramFile = "rexlo";
constexpr const char* ProductLine = "Rexlo version 8.19 (214)";

// Windows-1252 codes 128 to 159 and the characters they stand for; zero
// where the code page has none.
constexpr std::array<char32_t, 32> Cp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The Windows-1252 code of a character from 127 on, when it has one.
std::optional<int> cp1252Code(char32_t c)
{
    // These characters have the same number in both sets, so only 128 to 159 need the table.
    // U+20AC stands at index 0 and gives 128.
    if (c == 127 || (c >= 160 && c <= 255))
        return static_cast<int>(c);
    for (std::size_t i = 0; i < Cp1252High.size(); ++i)
        if (Cp1252High[i] != 0 && Cp1252High[i] == c)
            return static_cast<int>(128 + i);
    return std::nullopt;
}

// The character a numeric reference stands for: Windows-1252 codes up to
// 255, Unicode numbers above.
std::string fromReference(long n)
{
    if (n <= 0)
        return {};
    // These codes go through the table, so 128 gives U+20AC again. A code with a zero entry, such
    // as 129, becomes the character of that number.
    if (n >= 128 && n <= 159) {
        const char32_t c = Cp1252High[static_cast<std::size_t>(n - 128)];
        return ui::utf8::encode(c != 0 ? c : static_cast<char32_t>(n));
    }
    // Surrogates and numbers past the last Unicode character have no valid UTF-8 form and become
    // the replacement character.
    if (n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF))
        return ui::utf8::encode(0xFFFD);
    return ui::utf8::encode(static_cast<char32_t>(n));
}

// The search goes on behind each replacement, so "&" can become "&amp;" without the new "&" being
// found again. `from` must not be empty, or the loop would not end.
std::string replaceAll(std::string s, std::string_view from, std::string_view to)
{
    std::size_t at = 0;
    while ((at = s.find(from, at)) != std::string::npos) {
        s.replace(at, from.size(), to);
        at += to.size();
    }
    return s;
}

// Pads to at least four digits: a line feed, code 10, gives "&#0010;".
std::string reference(long code)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "&#%04ld;", code);
    return buf;
}

std::string monthAbbreviation(int month)
{
    static const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Months count from 1, which gives index 0; a month of 0 would index before the array.
    return names[(month - 1) % 12];
}

// The file being written: lines go to a temporary file that replaces the
// target when XmlCloseFile completes it.
struct Writer {
    bool open = false;
    std::string path;
    std::string temporary;
    std::string root;
    std::ofstream out;

    void line(const std::string& text)
    {
        if (open)
            out << text << CrLf;
    }

    void discard()
    {
        // Closed first, so that nothing more is written to the file about to be removed. The
        // target at `path` is not touched.
        if (out.is_open())
            out.close();
        if (!temporary.empty()) {
            std::error_code ec;
            fs::remove(temporary, ec);
        }
        open = false;
        temporary.clear();
    }
};

Writer& writer()
{
    static Writer w;
    return w;
}

} // namespace

std::string XMLCode::XmlOpenFile(const std::string& path, const std::string& root)
{
    Writer& w = writer();
    // A file left open by a save that never reached XmlCloseFile is given up here; its target
    // keeps the old content.
    if (w.open)
        w.discard();
    w.root = root.empty() ? "ReportExport" : root;
    w.path = path;
    // A file that may not be changed keeps its content: the rename below
    // would otherwise replace it in a folder that allows writing.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        return std::string("Error Creating File: ") + std::strerror(errno);
    // Lies in the target's own folder, so the rename stays within one file system and replaces the
    // target in a single step.
    w.temporary = path + ".new";
    w.out.open(w.temporary, std::ios::binary | std::ios::trunc);
    if (!w.out) {
        // Kept at once, since later calls may change errno.
        const int e = errno;
        w.temporary.clear();
        return std::string("Error Creating File: ") + std::strerror(e != 0 ? e : EACCES);
    }
    // Must be set before the header lines below, because line() writes nothing while it is false.
    w.open = true;

    const rt::DateTime now = rt::clock().now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d-%s-%04d %02d:%02d", now.date().day(),
                  monthAbbreviation(now.date().month()).c_str(), now.date().year(), now.hour(), now.minute());
    w.line("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    w.line(std::string("<!-- XML File Created by ") + ProgramFile + " -->");
    w.line("<!-- Settings of the report viewer: one element per line -->");
    w.line("<!-- Copyright " + std::to_string(now.date().year()) + " -->");
    w.line(std::string("<!-- ") + ProductLine + " -->");
    w.line("<!-- Edit with care: the viewer rewrites this file whole -->");
    w.line("<!-- File " + path + " Created " + stamp + "-->");
    w.line("<" + w.root + ">");
    if (!w.out) {
        w.discard();
        return "Error Creating File: cannot write " + path;
    }
    return {};
}

std::string XMLCode::XmlCloseFile()
{
    Writer& w = writer();
    if (!w.open)
        return "XML already closed";
    w.line("</" + w.root + ">");
    // Closing flushes the buffer, so a write error such as a full disk shows here at the latest,
    // before the rename.
    w.out.close();
    const bool written = !w.out.fail();
    std::error_code ec;
    if (written)
        fs::rename(w.temporary, w.path, ec);
    if (!written || ec)
        fs::remove(w.temporary, ec);
    w.open = false;
    w.temporary.clear();
    return "XML File closed";
}

// The attributes go in as given, without escaping. clsConnect and clsMap compare the whole start
// tag, so they would not recognise a group tag written with attributes.
std::string XMLCode::XmlOpenTag(const std::string& tag, const std::string& attributes)
{
    const std::string text = attributes.empty() ? "<" + tag + ">" : "<" + tag + " " + attributes + ">";
    writer().line(text);
    return text;
}

std::string XMLCode::XmlCloseTag(const std::string& tag)
{
    const std::string text = "</" + tag + ">";
    writer().line(text);
    return text;
}

std::string XMLCode::XmlWriteElement(const std::string& tag, std::string_view value)
{
    const std::string text = "<" + tag + ">" + XmlEscape(value) + "</" + tag + ">";
    writer().line(text);
    return text;
}

std::string XMLCode::XmlEscape(std::string_view value)
{
    // Must come first: the later steps add "&" signs of their own, which would otherwise be
    // escaped again. The marker for CR LF also has to go in before the loop below, which turns
    // every CR or LF still left into a reference.
    std::string s = replaceAll(std::string(value), "&", "&amp;");
    s = replaceAll(s, CrLf, CrLfMarker);
    s = replaceAll(s, ">", "&gt;");
    s = replaceAll(s, "<", "&lt;");
    s = replaceAll(s, "'", "&apos;");
    s = replaceAll(s, "\"", "&quot;");

    std::string out;
    out.reserve(s.size());
    for (char32_t c : ui::utf8::decode(s)) {
        if (c == '\r' || c == '\n') {
            // A lone line-end character would end the line when the file is
            // read back and cut the value in two.
            out += reference(static_cast<long>(c));
        } else if (c < 127) {
            out.push_back(static_cast<char>(c));
        } else if (const auto code = cp1252Code(c)) {
            out += reference(*code);
        } else if (c < 160) {
            // A reference would change it: U+0080 written as 128 would be read back as U+20AC.
            out += ui::utf8::encode(c);   // a C1 control, kept as it is
        } else {
            out += reference(static_cast<long>(c));
        }
    }
    return out;
}

std::string XMLCode::XmlReadValue(std::string_view line)
{
    const std::size_t open = line.find('>');
    if (open == std::string_view::npos)
        return {};
    // An escaped value holds no "<", so the first "</" is the end tag; without one, the rest of
    // the line is taken. With `open` at 10 and `close` at 18, the value is the 7 characters from
    // 11 on.
    const std::size_t close = line.find("</", open + 1);
    std::string content(close == std::string_view::npos ? line.substr(open + 1)
                                                        : line.substr(open + 1, close - open - 1));

    content = replaceAll(content, CrLfMarker, CrLf);
    std::string decoded;
    for (std::size_t i = 0; i < content.size();) {
        if (content.compare(i, 2, "&#") == 0) {
            const std::size_t semi = content.find(';', i + 2);
            // Without a semicolon the "&#" stays as plain text.
            if (semi != std::string::npos) {
                std::size_t k = i + 2;
                while (k < semi && content[k] == ' ')
                    ++k;
                long n = 0;
                // The bound stops the sum before it can overflow. Digits left over are skipped
                // with the reference, and the number, by then past the Unicode range, gives the
                // replacement character.
                while (k < semi && content[k] >= '0' && content[k] <= '9' && n < 0x7FFFFFF)
                    n = n * 10 + (content[k++] - '0');
                decoded += fromReference(n);
                i = semi + 1;
                continue;
            }
        }
        decoded.push_back(content[i++]);
    }
    decoded = replaceAll(decoded, "&gt;", ">");
    decoded = replaceAll(decoded, "&lt;", "<");
    decoded = replaceAll(decoded, "&apos;", "'");
    decoded = replaceAll(decoded, "&quot;", "\"");
    // Must come last: a value that itself held "&lt;" is stored as "&amp;lt;" and has to come back
    // as "&lt;", not as a bare "<".
    decoded = replaceAll(decoded, "&amp;", "&");

    // Text in a CDATA section is returned without its marks, the opening one being 9 characters
    // long, and anything outside the section is dropped. Without a closing mark the value is
    // returned whole.
    const std::size_t cdata = decoded.find("<![CDATA[");
    if (cdata != std::string::npos) {
        const std::size_t end = decoded.find("]]>", cdata + 9);
        if (end != std::string::npos)
            return decoded.substr(cdata + 9, end - cdata - 9);
    }
    return decoded;
}

void XMLCode::ReadFile(const std::string& path, const std::function<void(const std::string&)>& readTags)
{
    const auto found = report::ReportFiles::find(path);
    if (!found)
        return;
    std::ifstream in(*found, std::ios::binary);
    if (!in)
        return;
    std::ostringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    // Lines end at CR LF, a lone CR or a lone LF (a file edited on Linux).
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            readTags(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    // A last line without a line end still counts; empty lines inside the file are handed over as
    // well.
    if (!line.empty())
        readTags(line);
}

std::string XMLCode::TrimBlanks(std::string_view line)
{
    // Only spaces are removed. A tab stays, and keeps the line from matching an element name.
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = line.find_last_not_of(' ');
    return std::string(line.substr(first, last - first + 1));
}

std::string XMLCode::Head(std::string_view trimmedLine)
{
    if (trimmedLine.starts_with("<!"))
        return {};
    const std::size_t gt = trimmedLine.find('>');
    if (gt == std::string_view::npos)
        return {};
    return std::string(trimmedLine.substr(0, gt + 1));
}

} // namespace viewer
