#include "ui/qt/drop_forms.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <optional>

#include "primitives/drives.h"
#include "ui/qt/qt_text.h"

namespace ui {

namespace {

// Windows texts end their lines with CR LF.
prim::Text WithCrLf(QString s) {
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return ToText(s);
}

// The plain text the drag itself offers. QMimeData::text() also answers for a
// bare URL list, which is no text offer; a charset that cannot be converted
// offers nothing either.
std::optional<QString> OfferedText(const QMimeData& mime) {
    const QString plain = QStringLiteral("text/plain");
    for (const QString& format : mime.formats()) {
        if (format == plain)
            return mime.text();
        if (!format.startsWith(plain + QLatin1Char(';')))
            continue;
        static const QRegularExpression charset(QStringLiteral("charset=\"?([^\";]+)"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = charset.match(format);
        const QString name = m.hasMatch() ? m.captured(1).toLower() : QStringLiteral("utf-8");
        const QByteArray bytes = mime.data(format);
        // The Chinese code pages are this program's own: their bytes are a Text.
        if (name == QStringLiteral("gbk") || name == QStringLiteral("gb2312") ||
            name == QStringLiteral("gb18030"))
            return ToQ(prim::Text(bytes.constData(), static_cast<size_t>(bytes.size())));
        QStringDecoder decode(name.toLatin1().constData());
        if (!decode.isValid())
            continue;
        QString text = decode(bytes);
        if (!decode.hasError())
            return text;
    }
    return std::nullopt;
}

// True when the plain text only names the dropped local files again, as file
// managers add it beside the file list; that is the file drop, not a text drop.
bool TextRepeatsFiles(const QString& text, const QList<QUrl>& files) {
    QStringList lines =
        text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return false;
    for (QString line : lines) {
        line = line.trimmed();
        bool known = false;
        for (const QUrl& u : files)
            if (line == u.toString() || line == u.toLocalFile() || QUrl(line) == u)
                known = true;
        if (!known)
            return false;
    }
    return true;
}

}  // namespace

prim::Text DrivePathOfFileUrl(const QUrl& url) {
    if (!url.isLocalFile())
        return prim::Text();
    const QString host = url.host();
    if (!host.isEmpty() && host != QStringLiteral("localhost"))
        return prim::Text();  // another machine's file: no drive path here
    // The path's own bytes, percent-decoded: a name that is not UTF-8 stays
    // exactly that name instead of turning into U+FFFD, another file's name.
    const QByteArray native =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (native.isEmpty() || native.contains('\0'))
        return prim::Text();
    return prim::DrivePathFromNative(std::string_view(native.constData(), native.size()));
}

std::vector<DroppedText> DropForms(const QMimeData& mime) {
    QList<QUrl> files, addresses;
    if (mime.hasUrls())
        for (const QUrl& u : mime.urls())
            (u.isLocalFile() ? files : addresses).push_back(u);

    std::vector<DroppedText> out;
    const std::optional<QString> text = OfferedText(mime);
    if (text && !(files.size() > 0 && TextRepeatsFiles(*text, files)))
        out.push_back({DropForm::Text, WithCrLf(*text)});
    if (mime.hasHtml())
        out.push_back({DropForm::Hypertext, WithCrLf(mime.html())});
    if (!addresses.isEmpty())
        out.push_back({DropForm::Url, ToText(addresses.front().toString())});

    std::vector<prim::Text> paths;
    for (const QUrl& u : files) {
        prim::Text p = DrivePathOfFileUrl(u);
        if (p.empty())
            return {};  // a file that cannot be named exactly: refuse the drop
        paths.push_back(p);
    }
    if (paths.size() == 1) {
        out.push_back({DropForm::Files, paths.front()});
    } else if (paths.size() > 1) {
        prim::Text all;
        for (const prim::Text& p : paths)
            all += p + "\r\n";
        out.push_back({DropForm::Files, all});
    }
    return out;
}

}  // namespace ui
