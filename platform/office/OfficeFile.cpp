/*
 * Writes an office file under a temporary name that replaces the target on Commit, turning stream
 * errors into object-model errors.
 */
#include "platform/office/OfficeFile.h"

#include "platform/office/OleError.h"
#include "platform/system/FileReplacement.h"

void WriteOfficeFile(const AnsiString& FileName, const std::function<void(const AnsiString& TemporaryName)>& Write) {
  try {
    TFileReplacement file(FileName);
    Write(file.GetTemporaryName());
    // Reached only if Write returned normally.
    file.Commit();
  } catch (const EStreamError& error) {
    RaiseOleError(error.Message);
  }
}
