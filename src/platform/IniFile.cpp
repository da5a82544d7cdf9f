/*
 * Keeps an INI file as its lines, each holding its raw text and its own line end, read once by the
 * constructor, so a write changes only the lines it touches and contents() returns every other
 * byte as it was read. A lookup finds the section header first, then the key among the lines
 * before the next header, comparing names with IniLine::sameName. Where a name repeats, the first
 * match wins. writeString edits or inserts lines and sets m_dirty. flush writes the whole file
 * only when something changed, and refuses when the read had failed, so a file that could not be
 * read is not replaced.
 */
#include "platform/IniFile.h"

#include "platform/BytesKey.h"
#include "platform/FileUtil.h"
#include "platform/IniLine.h"
#include "platform/LineReader.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

bool isHeader(const QByteArray &raw)
{
    return IniLine(raw).isHeader();
}

QByteArray keyOf(const QByteArray &raw)
{
    return IniLine(raw).key().toByteArray();
}

// Counts the spaces and tabs that open a line, so a rewritten key line keeps its indentation; "\t
// key=1" gives 3.
qsizetype leadingBlanks(const QByteArray &raw)
{
    qsizetype n = 0;
    while (n < raw.size() && (raw[n] == ' ' || raw[n] == '\t'))
        ++n;
    return n;
}

// CR, LF or NUL in a name would split or end the line when it is written back, so names holding
// one are refused.
bool holdsLineBreak(const QByteArray &s)
{
    return s.contains('\r') || s.contains('\n') || s.contains('\0');
}

// A section name may not hold ']', which would end its header early: "a]b" is refused.
bool usableSection(const QByteArray &s)
{
    return !s.isEmpty() && !holdsLineBreak(s) && !s.contains(']');
}

// '=' would split the key from its value, and a line starting with ';' or '[' would not read back
// as this key.
bool usableKey(const QByteArray &k)
{
    return !k.isEmpty() && !holdsLineBreak(k) && !k.contains('=') && !k.startsWith(';')
        && !k.startsWith('[');
}

} // namespace

// A missing file is no failure: the list stays empty and the first flush after a write creates the
// file. Any other status than Opened marks the read as failed.
IniFile::IniFile(const QString &path) : m_path(path)
{
    QFile f;
    const RegularFile::Status status = RegularFile::open(f, path);
    if (status == RegularFile::Status::Missing)
        return;
    if (status != RegularFile::Status::Opened) {
        m_readFailed = true;
        return;
    }
    LineReader lines(f);
    while (lines.next())
        m_lines.append({lines.line().toByteArray(), lines.lineEnd().toByteArray()});
    // The lines read before the error are dropped, so lookups find nothing rather than part of the
    // file, and flush refuses to write.
    if (lines.failed()) {
        m_lines.clear();
        m_readFailed = true;
    }
}

// Asks the file system now, not what the constructor found.
bool IniFile::fileExists() const
{
    return QFileInfo(m_path).isFile();
}

// The name is trimmed first. An empty or blank name matches nothing, and the first header with the
// name wins.
int IniFile::findSection(const QByteArray &section) const
{
    const QByteArray name = section.trimmed();
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < m_lines.size(); ++i)
        if (const IniLine line(m_lines[i].raw); line.isHeader() && IniLine::sameName(line.sectionName(), name))
            return i;
    return -1;
}

// Returns the index of the next header after HeaderIndex, or m_lines.size() when the section runs
// to the end; the section's lines lie strictly between the two.
int IniFile::sectionEnd(int headerIndex) const
{
    int i = headerIndex + 1;
    while (i < m_lines.size() && !isHeader(m_lines[i].raw))
        ++i;
    return i;
}

// A HeaderIndex of -1 from findSection falls through to -1, so callers chain the two without a
// check. Only lines IniLine takes as keys count, and the first match wins.
int IniFile::findKey(int headerIndex, const QByteArray &key) const
{
    const QByteArray name = key.trimmed();
    if (headerIndex < 0 || name.isEmpty())
        return -1;
    const int end = sectionEnd(headerIndex);
    for (int i = headerIndex + 1; i < end; ++i)
        if (const IniLine line(m_lines[i].raw); line.isKey() && IniLine::sameName(line.key(), name))
            return i;
    return -1;
}

QByteArray IniFile::readString(const QByteArray &section, const QByteArray &key,
                               const QByteArray &defaultValue) const
{
    const int i = findKey(findSection(section), key);
    return i < 0 ? defaultValue : IniLine(m_lines[i].raw).value().toByteArray();
}

bool IniFile::hasKey(const QByteArray &section, const QByteArray &key) const
{
    return findKey(findSection(section), key) >= 0;
}

// Lines that yield no key are skipped. Of the keys that sameName takes as one, the first spelling
// is kept. Each key is compared with every key kept so far.
QList<QByteArray> IniFile::keys(const QByteArray &section) const
{
    QList<QByteArray> out;
    const int h = findSection(section);
    if (h < 0)
        return out;
    const int end = sectionEnd(h);
    for (int i = h + 1; i < end; ++i) {
        const QByteArray k = keyOf(m_lines[i].raw);
        if (k.isEmpty())
            continue;
        bool seen = false;
        for (const QByteArray &o : out)
            seen = seen || IniLine::sameName(o, k);
        if (!seen)
            out.append(k);
    }
    return out;
}

// Gives each key of the section once, the first occurrence with its own spelling and value.
QList<QPair<QByteArray, QByteArray>> IniFile::entries(const QByteArray &section) const
{
    QList<QPair<QByteArray, QByteArray>> out;
    const int h = findSection(section);
    if (h < 0)
        return out;
    QSet<BytesKey> seen;
    const int end = sectionEnd(h);
    for (int i = h + 1; i < end; ++i) {
        const IniLine line(m_lines[i].raw);
        if (!line.isKey())
            continue;
        // Repeats are found through a hash set of the key with only ASCII A to Z folded to lower
        // case: "Port" and "PORT" meet, and only the first is returned.
        QByteArray folded = line.key().toByteArray();
        for (char &c : folded)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        if (seen.contains(folded))
            continue;
        seen.insert(std::move(folded));
        out.append({line.key().toByteArray(), line.value().toByteArray()});
    }
    return out;
}

bool IniFile::hasSection(const QByteArray &section) const
{
    return findSection(section) >= 0;
}

// Added lines take the first line end found in the file, so they match its style. A file without
// any line end gets "\r\n".
QByteArray IniFile::newLineEnd() const
{
    for (const Line &l : m_lines)
        if (!l.lineEnd.isEmpty())
            return l.lineEnd;
    return QByteArrayLiteral("\r\n");
}

void IniFile::insertLine(int index, const QByteArray &raw)
{
    const QByteArray end = newLineEnd();
    // A last line without a line end gets one before anything follows it.
    if (index > 0 && m_lines[index - 1].lineEnd.isEmpty())
        m_lines[index - 1].lineEnd = end;
    m_lines.insert(index, {raw, end});
    m_dirty = true;
}

// Section and key are trimmed, and unusable ones return false with nothing changed. In the value,
// CR, LF and NUL each become a space: "a\nb" is stored as "a b".
bool IniFile::writeString(const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    const QByteArray sec = section.trimmed();
    const QByteArray k = key.trimmed();
    if (!usableSection(sec) || !usableKey(k))
        return false;
    QByteArray v = value;
    for (char &c : v)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';

    // A missing section is appended at the end, after a blank line unless the last line is already
    // blank, with the key as its only line.
    const int header = findSection(sec);
    if (header < 0) {
        if (!m_lines.isEmpty() && !m_lines.last().raw.trimmed().isEmpty())
            insertLine(static_cast<int>(m_lines.size()), QByteArray());
        insertLine(static_cast<int>(m_lines.size()), '[' + sec + ']');
        insertLine(static_cast<int>(m_lines.size()), k + '=' + v);
        return true;
    }
    // An existing key line is rebuilt from its leading blanks, its key as spelled in the file, '='
    // and the new value. m_dirty is set only when the bytes differ, so writing the same value
    // again causes no write.
    if (const int at = findKey(header, k); at >= 0) {
        const QByteArray &raw = m_lines[at].raw;
        const qsizetype lead = leadingBlanks(raw);
        const QByteArray updated = raw.left(lead) + keyOf(raw) + '=' + v;
        if (updated != raw) {
            m_lines[at].raw = updated;
            m_dirty = true;
        }
        return true;
    }
    // A new key goes after the section's last non-blank line, so blank lines before the next
    // header stay below it. For [s], a=1, blank, [t] it lands before the blank line.
    int pos = sectionEnd(header);
    while (pos - 1 > header && m_lines[pos - 1].raw.trimmed().isEmpty())
        --pos;
    insertLine(pos, k + '=' + v);
    return true;
}

QByteArray IniFile::contents() const
{
    QByteArray out;
    for (const Line &l : m_lines)
        out += l.raw + l.lineEnd;
    return out;
}

// A clean file returns true without touching the disk. m_dirty stays set after a failed write, so
// a later flush tries again.
bool IniFile::flush()
{
    if (!m_dirty)
        return true;
    if (m_readFailed)
        return false;
    if (!WriteWholeFile(m_path, contents()))
        return false;
    m_dirty = false;
    return true;
}
