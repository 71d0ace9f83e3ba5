#pragma once
// Reads XML as strictly as the office programs do: a character that XML cannot hold, even as a
// reference, is an error.
#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <string>

inline bool WellFormed(const std::string& Xml, QString& Error) {
  QXmlStreamReader reader(QByteArray::fromStdString(Xml));
  while (!reader.atEnd()) reader.readNext();
  Error = reader.errorString();
  return !reader.hasError();
}
