// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/input_checks.h"

#include <utility>

namespace zefra {

const std::string &textOf(const Form1 &form, TypedInput input) {
    switch (input) {
    case TypedInput::TxtF:
        return form.TxtF.Text;
    case TypedInput::TxtDimOgg:
        return form.TxtDimOgg.Text;
    case TypedInput::CmbD:
        return form.CmbD.Text;
    }
    return form.TxtF.Text;
}

std::string &textOf(Form1 &form, TypedInput input) {
    return const_cast<std::string &>(textOf(std::as_const(form), input));
}

const InputCheck *firstRefusingCheck(const Form1 &form) {
    Form1 copy = form;
    for (const InputCheck &check : kInputChecks) {
        if (!(copy.*check.run)()) {
            return &check;
        }
    }
    return nullptr;
}

std::vector<TypedInput> refusedInputs(const Form1 &form, const InputCheck &check) {
    std::vector<TypedInput> refused;
    for (const TypedInput input : check.reads) {
        Form1 alone;
        textOf(alone, input) = textOf(form, input);
        if (!(alone.*check.run)()) {
            refused.push_back(input);
        }
    }
    if (refused.empty()) {
        refused.assign(check.reads.begin(), check.reads.end());
    }
    return refused;
}

} // namespace zefra
