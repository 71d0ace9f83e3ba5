#pragma once
// Reads XML as strictly as the office programs do: a character that XML cannot hold, even as a
// reference, is an error.
#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <string>

inline bool WellFormed(const std::string& Xml, QString& Error) {
  QXmlStreamReader Reader(QByteArray::fromStdString(Xml));
  while (!Reader.atEnd()) Reader.readNext();
  Error = Reader.errorString();
  return !Reader.hasError();
}
