/*
 * Accepts only non-empty names of ASCII letters and digits, and picks the matching message for a
 * name that fails.
 */
#include "host/client/widgetname.h"

bool IsValidWidgetName(const std::string& name)
{
    if (name.empty())
        return false;
    // Every byte above 127, as in UTF-8 text, fails.
    for (unsigned char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit)
            return false;
    }
    return true;
}

std::string CheckWidgetName(const std::string& name, bool isTemplate)
{
    if (name.empty())
        return kMsgEnterName;
    if (!IsValidWidgetName(name))
        return isTemplate ? kMsgInvalidTemplateName : kMsgInvalidWidgetName;
    return {};
}
