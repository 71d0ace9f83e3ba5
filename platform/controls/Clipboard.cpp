/*
 * Puts formats on the Qt system clipboard and reads them back. Formats set while the clipboard is
 * open gather in FPending, a QMimeData made empty by the first format set. The outermost Close
 * hands that set to the system clipboard in one step. Reads use the pending set while one exists,
 * and otherwise the system clipboard. Registered formats map to private MIME types through a
 * process-wide list of names.
 */
#include "platform/controls/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/classes/Stream.h"
#include "platform/controls/QtText.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/Exceptions.h"

namespace {

// Registered formats are numbered from here, one per name in registration order, so a name's
// number is this value plus its index in RegisteredNames.
constexpr uint16_t kFirstRegisteredFormat = 0xC000;

std::vector<AnsiString>& RegisteredNames() {
  static std::vector<AnsiString> names;
  return names;
}

QString MimeTypeOf(uint16_t Format) {
  const auto& names = RegisteredNames();
  // For example, format 0xC001 gives index 1 and so the second registered name. A number of 0xC000
  // or above that was never registered is past the list and throws.
  const size_t index = static_cast<size_t>(Format - kFirstRegisteredFormat);
  if (Format < kFirstRegisteredFormat || index >= names.size()) throw EInvalidOperation("Invalid clipboard format");
  return QStringLiteral("application/x-kp-") + ToQt(names[index]);
}

QClipboard& SystemClipboard() {
  // Without an application instance there is no system clipboard, so each clipboard call that
  // reaches the system throws here.
  if (QGuiApplication::instance() == nullptr) throw Exception("Cannot open clipboard");
  return *QGuiApplication::clipboard();
}

QString ToQString(const WideString& Text) {
  return QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size()));
}

}  // namespace

uint16_t RegisterClipboardFormat(const AnsiString& Name) {
  auto& names = RegisteredNames();
  // The search is linear; registering a name again returns its first number and adds nothing.
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == Name) return static_cast<uint16_t>(kFirstRegisteredFormat + i);
  }
  names.push_back(Name);
  // The new name sits at the end, so the first name ever registered gets 0xC000 and the next one
  // 0xC001.
  return static_cast<uint16_t>(kFirstRegisteredFormat + names.size() - 1);
}

TClipboard::TClipboard() = default;
TClipboard::~TClipboard() = default;

void TClipboard::Open() {
  // This throws before the count changes when there is no clipboard, so a failed Open leaves no
  // pair to close.
  SystemClipboard();
  ++FOpenCount;
}

void TClipboard::Close() {
  // A Close with no matching Open is ignored, so the count never goes below zero.
  if (FOpenCount == 0) return;
  if (--FOpenCount > 0 || !FPending) return;
  // QClipboard takes ownership of the data, so it is released from FPending and the next pair
  // starts with a fresh set.
  SystemClipboard().setMimeData(FPending.release());
}

QMimeData& TClipboard::Adding() {
  // A set made afresh holds no formats, so what the system clipboard held before is replaced
  // rather than added to.
  if (!FPending) FPending = std::make_unique<QMimeData>();
  return *FPending;
}

const QMimeData* TClipboard::Source() const {
  if (FPending) return FPending.get();
  return SystemClipboard().mimeData();
}

void TClipboard::Clear() {
  Open();
  // The empty set replaces anything set earlier in the same pair, and Close then sends it, which
  // leaves the system clipboard empty.
  FPending = std::make_unique<QMimeData>();
  Close();
}

bool TClipboard::HasFormat(uint16_t Format) const {
  const QMimeData* data = Source();
  if (data == nullptr) return false;
  switch (Format) {
    case CF_TEXT:
    case CF_UNICODETEXT: return data->hasText();
    case CF_BITMAP: return data->hasImage();
    case CF_METAFILEPICT: return false;
    // Registered numbers map to their MIME type; any other number below 0xC000 is reported absent.
    default: return Format >= kFirstRegisteredFormat && data->hasFormat(MimeTypeOf(Format));
  }
}

AnsiString TClipboard::GetAsText() const {
  const QMimeData* data = Source();
  return data != nullptr ? FromQt(data->text()) : AnsiString();
}

void TClipboard::SetAsText(const AnsiString& Value) {
  Open();
  Adding().setText(ToQt(Value));
  Close();
}

WideString TClipboard::GetWideText() const {
  const QMimeData* data = Source();
  if (data == nullptr) return WideString();
  const QString text = data->text();
  // The size is counted in UTF-16 code units, which is what QString::size reports.
  return WideString(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

void TClipboard::SetWideText(const WideString& Value) {
  Open();
  Adding().setText(ToQString(Value));
  Close();
}

std::vector<uint8_t> TClipboard::GetBuffer(uint16_t Format) const {
  const QMimeData* data = Source();
  if (data == nullptr) return {};
  // An absent format gives an empty QByteArray, and so an empty vector.
  const QByteArray bytes = data->data(MimeTypeOf(Format));
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void TClipboard::SetBuffer(uint16_t Format, const std::vector<uint8_t>& Data) {
  // The MIME type is worked out before Open, so an unregistered format throws without leaving the
  // clipboard open.
  const QString mimeType = MimeTypeOf(Format);
  Open();
  Adding().setData(mimeType,
                   QByteArray(reinterpret_cast<const char*>(Data.data()), static_cast<qsizetype>(Data.size())));
  Close();
}

bool TClipboard::GetBitmap(TBitmap& Bitmap) const {
  const QMimeData* data = Source();
  if (data == nullptr || !data->hasImage()) return false;
  Bitmap.SetImage(qvariant_cast<QImage>(data->imageData()));
  return true;
}

void TClipboard::SetGraphic(TGraphic& Graphic) {
  QImage image;
  if (auto* bitmap = dynamic_cast<TBitmap*>(&Graphic)) {
    image = bitmap->GetImage();
  } else {
    TMemoryStream stream;
    Graphic.SaveToStream(&stream);
    const std::vector<uint8_t>& bytes = stream.GetBytes();
    // A graphic that is not a bitmap is saved to memory, and QImage::fromData tells its file
    // format from the bytes; bytes it cannot read give a null image.
    image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
  }
  // A null image returns before Open, so the clipboard stays untouched.
  if (image.isNull()) return;
  Open();
  Adding().setImageData(image);
  Close();
}

TClipboard* Clipboard() {
  // A function-local static is made on the first call and shared by every later caller.
  static TClipboard clipboard;
  return &clipboard;
}
