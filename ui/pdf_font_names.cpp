/*
 * Copies the subset tag of each tagged FontName onto the BaseFont of the same name and repairs the
 * file offsets this moves. The scans run over a Latin-1 copy, one character per byte, so a match
 * position is also a byte offset in the PDF. The finds form one list of insertions in ascending
 * order, which drives the copying, the rewritten cross-reference table and the new startxref
 * value. A missing trailer, an unreadable startxref or an unexpected table line gives back the
 * input unchanged.
 */
#include "ui/pdf_font_names.h"

#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>

namespace oskaplot {

namespace {

// The byte ranges of the streams' data, which no name replacement may touch.
QList<QPair<qsizetype, qsizetype>> streamRanges(const QByteArray& pdf) {
    QList<QPair<qsizetype, qsizetype>> ranges;
    for (qsizetype at = pdf.indexOf("stream"); at >= 0;) {
        const qsizetype end = pdf.indexOf("endstream", at + 6);
        if (end < 0) {
            // A stream without an end takes the rest of the file, so nothing after it is changed.
            ranges.append({at, pdf.size()});
            break;
        }
        ranges.append({at, end});
        // Goes on after the 9 letters of "endstream", or the "stream" inside that word would count
        // as the next start.
        at = pdf.indexOf("stream", end + 9);
    }
    return ranges;
}

bool inRanges(const QList<QPair<qsizetype, qsizetype>>& ranges, qsizetype at) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [at](const auto& range) { return at >= range.first && at < range.second; });
}

// Bytes to put in front of offset `at`, which counts in the old PDF whatever was inserted earlier.
struct Insertion {
    qsizetype at = 0;
    QByteArray bytes;
};

// How far the bytes at `offset` of the old PDF move.
qsizetype shiftAt(const QList<Insertion>& insertions, qsizetype offset) {
    // An insertion at the offset itself counts, as its bytes go in front: with 7 bytes each at 100
    // and 300, offset 200 moves by 7 and offset 300 by 14.
    qsizetype shift = 0;
    for (const Insertion& insertion : insertions)
        if (insertion.at <= offset) shift += insertion.bytes.size();
    return shift;
}

// The cross-reference table at `table` with every in-use offset moved; empty when it is not one.
QByteArray movedTable(const QByteArray& pdf, qsizetype table, qsizetype trailer,
                      const QList<Insertion>& insertions) {
    static const QRegularExpression subsection(QStringLiteral("^(\\d+) (\\d+)$"));
    static const QRegularExpression entry(QStringLiteral("^(\\d{10}) (\\d{5}) ([nf]) ?$"));
    const QList<QByteArray> lines = pdf.mid(table, trailer - table).split('\n');
    if (lines.isEmpty() || lines.front().trimmed() != "xref") return {};
    QByteArray moved = "xref\n";
    for (qsizetype l = 1; l < lines.size(); ++l) {
        const QString line = QString::fromLatin1(lines[l]).remove(QLatin1Char('\r'));
        if (line.isEmpty()) continue;
        if (subsection.match(line).hasMatch()) {
            moved += lines[l] + '\n';
            continue;
        }
        const QRegularExpressionMatch match = entry.match(line);
        // One line of another form rejects the whole table, so no PDF leaves with only part of its
        // offsets moved.
        if (!match.hasMatch()) return {};
        // The first number of a free entry is an object number, not an offset, so it must not
        // move.
        if (match.captured(3) == QLatin1String("f")) {
            moved += lines[l] + '\n';
            continue;
        }
        const qsizetype offset = match.captured(1).toLongLong();
        // Ten digits, five digits and " n " with the newline keep the entry at the 20 bytes PDF
        // requires. With 7 bytes inserted at 100, "0000000200 00000 n" becomes "0000000207 00000
        // n".
        moved += QByteArray::number(offset + shiftAt(insertions, offset)).rightJustified(10, '0') +
                 ' ' + match.captured(2).toLatin1() + " n \n";
    }
    return moved;
}

}  // namespace

QByteArray withSubsetFontNames(const QByteArray& pdf) {
    static const QRegularExpression fontName(
        QStringLiteral("/FontName /([A-Z]{6})\\+([^\\s/<>\\[\\]()]+)"));
    static const QRegularExpression baseFont(QStringLiteral("/BaseFont /([^\\s/<>\\[\\]()]+)"));
    const QString text = QString::fromLatin1(pdf);
    QMap<QString, QString> tags;  // font name -> its subset tag
    for (auto it = fontName.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        tags.insert(match.captured(2), match.captured(1));
    }
    if (tags.isEmpty()) return pdf;
    const auto streams = streamRanges(pdf);
    QList<Insertion> insertions;
    for (auto it = baseFont.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const auto tag = tags.constFind(match.captured(1));
        // An already tagged BaseFont is captured with its tag and plus sign, which is no key in
        // the map, so it does not get a second tag.
        if (tag == tags.constEnd() || inRanges(streams, match.capturedStart(1))) continue;
        insertions.append({match.capturedStart(1), (*tag + QLatin1Char('+')).toLatin1()});
    }
    if (insertions.isEmpty()) return pdf;

    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0) return pdf;
    const qsizetype valueStart = pdf.indexOf('\n', startxref) + 1;
    const qsizetype valueEnd = pdf.indexOf('\n', valueStart);
    bool number = false;
    const qsizetype table =
        pdf.mid(valueStart, valueEnd - valueStart).trimmed().toLongLong(&number);
    const qsizetype trailer = pdf.indexOf("trailer", table);
    // Without a newline after startxref valueStart is -1 + 1 = 0, which is refused here.
    if (!number || valueStart <= 0 || valueEnd < 0 || trailer < 0 || trailer > startxref)
        return pdf;
    const QByteArray moved = movedTable(pdf, table, trailer, insertions);
    if (moved.isEmpty()) return pdf;

    QByteArray out;
    out.reserve(pdf.size() + 64 * insertions.size());
    qsizetype from = 0;
    for (const Insertion& insertion : insertions) {
        out += pdf.mid(from, insertion.at - from) + insertion.bytes;
        // Nothing of the old bytes is skipped: the next copy starts with the name the tag was put
        // before.
        from = insertion.at;
    }
    out += pdf.mid(from, table - from);
    out += moved;
    out += pdf.mid(trailer, valueStart - trailer);
    // The table itself moves by the bytes inserted before it. The newline is written here, so the
    // copy below starts after the old one.
    out += QByteArray::number(table + shiftAt(insertions, table)) + '\n';
    out += pdf.mid(valueEnd + 1);
    return out;
}

}  // namespace oskaplot
