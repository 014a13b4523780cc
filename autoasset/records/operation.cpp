/*
 * Supplies the default wordings that a Voice points to until a family of operations sets its own,
 * built from the request's voice tag and operation names.
 */
#include "autoasset/records/operation.h"

#include "platform/brindle/support.h"

namespace orvane {

std::string Voice::plainSuccessText(const Request& request, std::string_view detail) {
  return formatText("%@{%@} | %@%@SUCCESS", request.voice.tag, request.operation.success, detail,
                    detail.empty() ? "" : " | ");
}

std::string Voice::plainFailureText(const Request& request, std::string_view description,
                                    const Ref<Error>& error) {
  return formatText("%@{%@} | %@ | error:%@", request.voice.tag, request.operation.failure,
                    description, checkedSummary(error));
}

std::string Voice::plainErrorOperation(const Request& request) {
  // Copies the view's characters, so the result does not depend on the constant.
  return std::string(request.operation.errorOperation);
}

}  // namespace orvane
