#pragma once
// The class library's Variant comparison as the functions meet it: besides arrays it refuses
// error values ("Invalid variant operation"), and a date compared with text reads the text as
// a date. Failures raise; the evaluator turns them into error cells.
#include "platform/system/VariantOps.h"

TVariantRelationship CompareFunctionValues(const Variant& A, const Variant& B);
