// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The six checks in the order Ricalcola runs them, each with the typed inputs
// it reads; and, for a refused set of inputs, which check refused it and which
// of those inputs it refused. The window only shows that something was
// refused; a caller that must tell the user what asks here.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/form1.h"

namespace zefra {

enum class TypedInput { TxtF, TxtDimOgg, CmbD };

const std::string &textOf(const Form1 &form, TypedInput input);
std::string &textOf(Form1 &form, TypedInput input);

struct InputCheck {
    std::string_view name;
    bool (Form1::*run)();
    std::span<const TypedInput> reads; // in the order the check tests them
};

inline constexpr std::array<TypedInput, 3> kNumericInputs{TypedInput::CmbD, TypedInput::TxtF,
                                                          TypedInput::TxtDimOgg};
inline constexpr std::array<TypedInput, 2> kBoundedInputs{TypedInput::TxtDimOgg, TypedInput::TxtF};
inline constexpr std::array<TypedInput, 1> kFocalLength{TypedInput::TxtF};
inline constexpr std::array<TypedInput, 1> kObjectSize{TypedInput::TxtDimOgg};
inline constexpr std::array<TypedInput, 1> kDeclination{TypedInput::CmbD};

// Each check may rely on the ones before it.
inline constexpr std::array<InputCheck, 6> kInputChecks{{
    {.name = "CheckDatiNumerici", .run = &Form1::CheckDatiNumerici, .reads = kNumericInputs},
    {.name = "CheckDatiPositivi", .run = &Form1::CheckDatiPositivi, .reads = kBoundedInputs},
    {.name = "CheckVirgolePuntiFocalL",
     .run = &Form1::CheckVirgolePuntiFocalL,
     .reads = kFocalLength},
    {.name = "CheckVirgolePuntiTxtDimOgg",
     .run = &Form1::CheckVirgolePuntiTxtDimOgg,
     .reads = kObjectSize},
    {.name = "CheckDecl", .run = &Form1::CheckDecl, .reads = kDeclination},
    {.name = "CheckVirgolePuntiCmbD", .run = &Form1::CheckVirgolePuntiCmbD, .reads = kDeclination},
}};

// The first check, in Ricalcola's order, that answers false for the inputs of
// the form; nullptr when all six accept them. The checks run on a copy.
const InputCheck *firstRefusingCheck(const Form1 &form);

// The inputs read by the check that it refuses on their own, each tried with
// the other inputs at the window's start values; all it reads if none is
// refused alone.
std::vector<TypedInput> refusedInputs(const Form1 &form, const InputCheck &check);

} // namespace zefra
