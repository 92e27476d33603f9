/*
 * Packs the session configuration into a binary layout and reads it back item by item, and handles
 * the two one-line files that every session of the program folder shares. WriteConfig and
 * ReadConfig walk the same 25 items in the same order. The window items pass through
 * ConfigWindowItems; the others go to and from the shared-state globals. ReadConfig stops at the
 * first item that fails and returns how many it read, so a caller can spot a partial file and keep
 * its bytes with KeepDamagedConfig. The companion loaders record what they read in file-local
 * values, and SaveFolderWideValues compares against these so that it writes only what this session
 * changed.
 */
#include "settings/ConfigFile.h"

#include "core/FileSave.h"
#include "core/PackedIO.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "core/Text.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace zor {

namespace {

const QString CacheValueFileName = QStringLiteral("cacheval.dat");
const QString TermIdFileName = QStringLiteral("termid.dat");
// The folder-wide values as this session last read or wrote them; until
// then, what a missing file stands for.
qint16 CacheValueKnown = 1;
QString TermIdKnown;

// Type codes of the typed value that holds the window width.
enum VariantType : qint16 {
    VariantEmpty = 0,
    VariantNull = 1,
    VariantInteger = 2,
    VariantLong = 3,
    VariantSingle = 4,
    VariantDouble = 5,
    VariantCurrency = 6,
    VariantDate = 7,
    // The codes are not contiguous: 8 to 10 and 12 to 16 are not listed, so ReadWidth refuses
    // them.
    VariantBoolean = 11,
    VariantByte = 17,
};

// A double in the float's range; anything wider is no window size anyway.
float ToSingle(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    // Converting a double outside the float's range is undefined in C++, so finite and infinite
    // values are clamped first. For example, 1e40 becomes about 3.4e38 instead of overflowing. NaN
    // is passed through as it is.
    return static_cast<float>(std::isnan(value) ? value : std::clamp(value, -largest, largest));
}

// A present width is written as the single type code followed by the value. An empty one is only
// the code, which is why the header's two file sizes differ by 4.
void WriteWidth(PackedWriter& out, const std::optional<float>& width)
{
    if (!width) {
        out.Int16(VariantEmpty);
        return;
    }
    out.Int16(VariantSingle);
    out.Single(*width);
}

// One value of the given packed type, as a width.
template <typename T> bool ReadNumber(PackedReader& in, bool (PackedReader::*read)(T&), std::optional<float>& width)
{
    T value{};
    if (!(in.*read)(value))
        return false;
    width = ToSingle(static_cast<double>(value));
    return true;
}

// The eight bytes are read as an integer and their bit pattern is copied into a double. memcpy
// reinterprets the bits without an aliasing cast.
bool ReadDouble(PackedReader& in, std::optional<float>& width)
{
    qint64 bits = 0;
    if (!in.Int64(bits))
        return false;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    width = ToSingle(value);
    return true;
}

bool ReadCurrency(PackedReader& in, std::optional<float>& width)
{
    Currency value;
    if (!in.Money(value))
        return false;
    width = ToSingle(value.toDouble());
    return true;
}

// The width in whatever numeric type the file holds it. A type this reader
// cannot size leaves the position unknown, so reading stops there.
bool ReadWidth(PackedReader& in, std::optional<float>& width)
{
    qint16 type = 0;
    if (!in.Int16(type))
        return false;
    // Empty and Null use only the type code and clear the width. Boolean is read like Integer, and
    // Date is read like Double. An unlisted code fails because the length of its value, and so
    // where the next item starts, is unknown.
    switch (type) {
    case VariantEmpty:
    case VariantNull:
        width.reset();
        return true;
    case VariantInteger:
    case VariantBoolean:
        return ReadNumber(in, &PackedReader::Int16, width);
    case VariantLong:
        return ReadNumber(in, &PackedReader::Int32, width);
    case VariantSingle:
        return ReadNumber(in, &PackedReader::Single, width);
    case VariantDouble:
    case VariantDate:
        return ReadDouble(in, width);
    case VariantCurrency:
        return ReadCurrency(in, width);
    case VariantByte:
        return ReadNumber(in, &PackedReader::Byte, width);
    default:
        return false;
    }
}

} // namespace

// This order must match ReadConfig's items array entry for entry. Adding, removing or moving an
// item in one without the other shifts every later item.
QByteArray WriteConfig(const ConfigWindowItems& window)
{
    PackedWriter out;
    out.Fixed(window.FontName, ConfigFontNameWidth);
    out.Int16(window.FontBold);
    out.Int16(window.Left);
    out.Int16(window.Top);
    out.Int16(window.WindowState);
    WriteWidth(out, SavedWindowWidth);
    out.Int16(SavedWindowHeight);
    out.Fixed(OldUserName, ConfigOldUserWidth);
    Write(out, Settings);
    for (int kind = KindFieldCaption; kind <= KindImageDisplay; ++kind)
        Write(out, EntityAttrs[kind]);
    out.Int32(InputForeColor);
    out.Int32(InputBackColor);
    // The host description is fixed at the font name's width of 50 characters.
    out.Fixed(HostDescription, ConfigFontNameWidth);
    out.Int16(ComPortPacing);
    out.Int16(ComPortBlockSize);
    out.Int16(ComPortPause);
    out.Int16(KioskMode);
    out.Int16(SendFunKeys);
    out.Int16(SecureConnection);
    out.Int16(ConfigReserved);
    out.Int16(SuppressLF);
    out.Int16(ExitOnDisconnect);
    out.Int16(TabletMode);
    out.Fixed(LastUser, ConfigLastUserWidth);
    out.Int16(EncryptScripts);
    return out.data();
}

int ReadConfig(const QByteArray& data, ConfigWindowItems& window)
{
    PackedReader in(data);
    // Reads the kinds in order and stops at the first one that fails. Kinds read before that point
    // keep their new values, but the whole group still counts as one failed item.
    auto attrs = [&in] {
        bool whole = true;
        for (int kind = KindFieldCaption; kind <= KindImageDisplay && whole; ++kind)
            whole = Read(in, EntityAttrs[kind]);
        return whole;
    };
    // Items 1 to 25 in file order, each a closure that reads into its target and reports whether
    // the data held it.
    const std::function<bool()> items[ConfigItemCount] = {
        [&] { return in.Fixed(window.FontName, ConfigFontNameWidth); },
        [&] { return in.Int16(window.FontBold); },
        [&] { return in.Int16(window.Left); },
        [&] { return in.Int16(window.Top); },
        [&] { return in.Int16(window.WindowState); },
        [&] { return ReadWidth(in, SavedWindowWidth); },
        [&] { return in.Int16(SavedWindowHeight); },
        [&] { return in.Fixed(OldUserName, ConfigOldUserWidth); },
        [&] { return Read(in, Settings); },
        attrs,
        [&] { return in.Int32(InputForeColor); },
        [&] { return in.Int32(InputBackColor); },
        [&] { return in.Fixed(HostDescription, ConfigFontNameWidth); },
        [&] { return in.Int16(ComPortPacing); },
        [&] { return in.Int16(ComPortBlockSize); },
        [&] { return in.Int16(ComPortPause); },
        [&] { return in.Int16(KioskMode); },
        [&] { return in.Int16(SendFunKeys); },
        [&] { return in.Int16(SecureConnection); },
        [&] { return in.Int16(ConfigReserved); },
        [&] { return in.Int16(SuppressLF); },
        [&] { return in.Int16(ExitOnDisconnect); },
        [&] { return in.Int16(TabletMode); },
        [&] { return in.Fixed(LastUser, ConfigLastUserWidth); },
        [&] { return in.Int16(EncryptScripts); },
    };
    int read = 0;
    // The && means nothing after the first failure is called. Reading on from an unknown position
    // would misread every later item. For example, data that ends inside the host description
    // returns 12.
    while (read < ConfigItemCount && items[read]())
        ++read;
    return read;
}

void NormaliseLoadedConfig()
{
    // The option-button kind is set to no trimming whatever the file holds.
    EntityAttrs[KindOptionButton].TrimMode = 0;
    Settings.HostName = Trim(Settings.HostName);
    HostDescription = Trim(HostDescription);
    Settings.BackImageFile = Trim(Settings.BackImageFile);
    // A last-user item holding only blanks or NULs falls back to the name read from item 8.
    if (TrimBlanksAndNuls(LastUser).isEmpty())
        LastUser = OldUserName;
}

QString KeepDamagedConfig(const QString& path, const QByteArray& original)
{
    QString kept = path + QStringLiteral(".damaged");
    // Tries "<path>.damaged", then "-2", "-3" and so on. If .damaged and .damaged-2 exist with
    // other bytes, the copy goes to .damaged-3. A copy with identical bytes is returned instead,
    // so repeated failing loads do not pile up copies.
    for (int copy = 2; QFile::exists(kept); ++copy) {
        // The same original kept before needs no second copy.
        QFile earlier(kept);
        if (earlier.open(QIODevice::ReadOnly) && earlier.readAll() == original)
            return kept;
        kept = path + QStringLiteral(".damaged-%1").arg(copy);
    }
    return SaveFileWhole(kept, original) ? kept : QString();
}

QByteArray CacheValueFileText()
{
    return QByteArray::number(UseScreenCache) + "\r\n";
}

void LoadCacheValue()
{
    QFile file(ProgramFile(CacheValueFileName));
    if (!file.open(QIODevice::ReadOnly)) {
        UseScreenCache = 1;
    } else {
        bool ok = false;
        // trimmed() removes the line's "\r\n". An unreadable or non-numeric first line counts as
        // 1, the same as a missing file.
        const int value = QString::fromLatin1(file.readLine()).trimmed().toInt(&ok);
        UseScreenCache = ok ? static_cast<qint16>(value) : 1;
    }
    // Recording the value as read, including the default of 1, means that a missing file with the
    // cache left on is not created by a later save.
    CacheValueKnown = UseScreenCache;
}

QByteArray TermIdFileText()
{
    return ToBytes(TermId) + "\r\n";
}

std::optional<QString> ReadTermIdFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    // An empty file gives nothing. A file that starts with a line break gives an empty string, not
    // nothing.
    if (content.isEmpty())
        return std::nullopt;
    qsizetype end = 0;
    // The line ends at the first CR or LF, so "ab\r\n" and "ab\n" both give "ab".
    while (end < content.size() && content.at(end) != '\r' && content.at(end) != '\n')
        ++end;
    return FromBytes(content.left(end));
}

bool LoadTermId()
{
    const std::optional<QString> termId = ReadTermIdFile(ProgramFile(TermIdFileName));
    if (termId)
        TermId = *termId;
    // Set even when the file gave nothing, so a save writes termid.dat only if TermId changes
    // afterwards.
    TermIdKnown = TermId;
    return termId.has_value();
}

bool SaveFolderWideValues()
{
    // The cache file is written first, and a failure there returns before termid.dat is tried. A
    // known value is updated only after its write succeeds, so the next save tries the failed file
    // again.
    if (UseScreenCache != CacheValueKnown) {
        if (!SaveFileWhole(ProgramFile(CacheValueFileName), CacheValueFileText()))
            return false;
        CacheValueKnown = UseScreenCache;
    }
    if (TermId != TermIdKnown) {
        if (!SaveFileWhole(ProgramFile(TermIdFileName), TermIdFileText()))
            return false;
        TermIdKnown = TermId;
    }
    return true;
}

std::optional<QString> ConfigCaption(const QString& configFile)
{
    // Cuts at the first dot: "a.b.ntt" is captioned "[a]", and "shop.ntt" is captioned "[shop]".
    const qsizetype dot = configFile.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    return QStringLiteral("ZOR [") + configFile.left(dot) + QStringLiteral("]  v") + VersionNumber() + VersionSuffix;
}

QString ConfigSessionTitle(const QString& configFile)
{
    return QStringLiteral("ZOR v") + VersionNumber() + QStringLiteral(" [") + configFile + QLatin1Char(']') +
           VersionSuffix;
}

ConfigName ConfigNameRule(const QString& typed)
{
    const QString ending = QStringLiteral(".ntt");
    QString file = typed;
    const qsizetype dot = typed.indexOf(QLatin1Char('.'));
    // "shop" becomes "shop.ntt". "shop.NTT" is kept as typed. "shop.txt" and "a.b" are cut to
    // "shop.ntt" and "a.ntt". "a.b.ntt" is kept whole because it already ends in ".ntt".
    if (dot < 0)
        file += ending;
    else if (!typed.endsWith(ending, Qt::CaseInsensitive))
        file = typed.left(dot) + ending;
    // The launcher lists no hidden file: a name starting with "." would be a
    // configuration nobody can pick again.
    if (typed.contains(QStringLiteral("..")) || !IsSafeFileNamePart(typed) ||
        !IsSafeFileNamePart(CompanionBaseName(file)))
        return {QString(), QStringLiteral("A configuration name must not be blank or begin with \".\", and it may "
                                          "hold no \"/\", \"\\\", \"..\" or control characters: it names a "
                                          "file in the program folder.")};
    // Success carries the file name and an empty refusal.
    return {file, QString()};
}

} // namespace zor
