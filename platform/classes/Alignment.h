#pragma once
// Horizontal alignment and vertical layout of text, as the class library names them.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
