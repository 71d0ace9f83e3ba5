#pragma once
// The parts of an archive this program has just packed, unpacked piece by piece to look at what
// they hold. The archive's checksums are not checked: a packer that lost the end of a part
// computed them over what it kept, and checking them costs almost as much as unpacking.
#include <functional>
#include <string>
#include <string_view>

struct zip;

// Calls Piece with the unpacked bytes of the part at Index, in order; false when the part cannot
// be read or unpacked.
bool ReadZipPartPieces(zip* Zip, unsigned long long Index, const std::function<void(std::string_view)>& Piece);
// The whole part named Entry; empty when the archive has none such or it cannot be read.
std::string ReadZipPart(zip* Zip, const std::string& Entry);
