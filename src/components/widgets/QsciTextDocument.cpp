/*
 * Converts between TextPosition, whose column counts UTF-16 code units, and the editor's byte
 * positions by asking the editor through sci, and builds each read and edit on that conversion.
 * Line text is read as bytes and decoded as UTF-8 or Latin-1 by the editor's mode, and replacement
 * text is encoded the same way. While an undo group is open, m_group holds an EditorChangeBatch,
 * and selection and replacement use messages that leave the caret unscrolled; endUndoGroup scrolls
 * once if anything was replaced.
 */
#include "components/widgets/QsciTextDocument.h"

#include "components/TextLines.h"
#include "platform/widgets/QsciIncludes.h"

long QsciTextDocument::sci(unsigned int message, unsigned long wParam, long lParam) const
{
    return m_editor.SendScintilla(message, wParam, lParam);
}

int QsciTextDocument::lineCount() const
{
    return int(sci(QsciScintillaBase::SCI_GETLINECOUNT));
}

QByteArray QsciTextDocument::lineBytes(int line) const
{
    const long start = sci(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long end = sci(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
    // One byte more than the line, for the terminating NUL that SCI_GETTEXTRANGE writes: a line at
    // bytes 10 to 13 gets 4 bytes, and chop leaves 3.
    QByteArray bytes(end - start + 1, '\0');
    m_editor.SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.chop(1);
    return bytes;
}

QByteArray QsciTextDocument::encode(const QString &text) const
{
    return m_editor.isUtf8() ? text.toUtf8() : text.toLatin1();
}

QString QsciTextDocument::decode(const QByteArray &bytes) const
{
    return m_editor.isUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

QString QsciTextDocument::lineText(int line) const
{
    return decode(lineBytes(line));
}

long QsciTextDocument::bytePosition(TextPosition position) const
{
    const long lineStart = sci(QsciScintillaBase::SCI_POSITIONFROMLINE, position.line);
    const long lineEnd = sci(QsciScintillaBase::SCI_GETLINEENDPOSITION, position.line);
    const long units = sci(QsciScintillaBase::SCI_COUNTCODEUNITS, lineStart, lineEnd);
    // A column past the line's end clamps to it: in the UTF-8 line "héllo" (6 bytes, 5 units),
    // column 9 gives lineEnd.
    if (position.column >= units)
        return lineEnd;
    return sci(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, lineStart, position.column);
}

TextPosition QsciTextDocument::textPosition(long bytePosition) const
{
    const int line = int(sci(QsciScintillaBase::SCI_LINEFROMPOSITION, bytePosition));
    const long lineStart = sci(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long column = sci(QsciScintillaBase::SCI_COUNTCODEUNITS, lineStart, bytePosition);
    return {line, int(column)};
}

TextPosition QsciTextDocument::caret() const
{
    return textPosition(sci(QsciScintillaBase::SCI_GETCURRENTPOS));
}

TextPosition QsciTextDocument::selectionStart() const
{
    return textPosition(sci(QsciScintillaBase::SCI_GETSELECTIONSTART));
}

TextPosition QsciTextDocument::selectionEnd() const
{
    return textPosition(sci(QsciScintillaBase::SCI_GETSELECTIONEND));
}

void QsciTextDocument::setSelection(TextPosition anchor, TextPosition caret)
{
    // SCI_SETSELECTION takes the caret first and does not scroll, unlike SCI_SETSEL, so a group
    // shows the caret only as it ends.
    if (m_group)
        sci(QsciScintillaBase::SCI_SETSELECTION, bytePosition(caret), bytePosition(anchor));
    else
        sci(QsciScintillaBase::SCI_SETSEL, bytePosition(anchor), bytePosition(caret));
}

void QsciTextDocument::replaceRange(TextPosition from, TextPosition to, const QString &text)
{
    QString eol = QStringLiteral("\r\n");
    if (m_editor.eolMode() == QsciScintilla::EolUnix)
        eol = QStringLiteral("\n");
    else if (m_editor.eolMode() == QsciScintilla::EolMac)
        eol = QStringLiteral("\r");
    // The lines of Text are joined with the line end of the editor's mode: CRLF unless the mode is
    // Unix or Mac.
    const QByteArray bytes = encode(SplitLines(text).join(eol));

    sci(QsciScintillaBase::SCI_SETTARGETSTART, bytePosition(from));
    sci(QsciScintillaBase::SCI_SETTARGETEND, bytePosition(to));
    m_editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, uintptr_t(bytes.size()), bytes.constData());
    // After SCI_REPLACETARGET the target spans the new text, so its end is where the caret goes.
    const long end = sci(QsciScintillaBase::SCI_GETTARGETEND);
    // SCI_GOTOPOS scrolls to the caret; SCI_SETEMPTYSELECTION does not.
    sci(m_group ? QsciScintillaBase::SCI_SETEMPTYSELECTION : QsciScintillaBase::SCI_GOTOPOS, end);
    if (m_group)
        m_groupReplaced = true;
}

void QsciTextDocument::beginUndoGroup()
{
    m_editor.beginUndoAction();
    // The batch starts after the undo action opens and, through reset, ends after it closes, so
    // listeners hear of the group once it is complete.
    m_group.emplace(m_editor);
    m_groupReplaced = false;
}

void QsciTextDocument::endUndoGroup()
{
    m_editor.endUndoAction();
    if (m_groupReplaced)
        sci(QsciScintillaBase::SCI_SCROLLCARET);
    m_groupReplaced = false;
    m_group.reset();
}

QPoint QsciTextDocument::pointOf(TextPosition position) const
{
    const long at = bytePosition(position);
    return {int(sci(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, at)),
            int(sci(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, at))};
}

int QsciTextDocument::lineHeight(int line) const
{
    return int(sci(QsciScintillaBase::SCI_TEXTHEIGHT, line));
}
