#include "orvane/catalogue/channel/progress.h"

#include <memory>
#include <utility>

namespace orvane {

Ref<ZVProgressNotification> ZVProgressNotification::init() {
  return std::make_shared<ZVProgressNotification>();
}

Ref<ZVProgressHandler> ZVProgressHandler::initWithCallBack(ZVProgressCallback callBack) {
  auto handler = std::make_shared<ZVProgressHandler>();
  handler->addCallBack(std::move(callBack));
  return handler;
}

void ZVProgressHandler::addCallBack(ZVProgressCallback callBack) {
  if (callBack) {
    callBackArray_.push_back(std::make_shared<const ZVProgressCallback>(std::move(callBack)));
  }
}

}  // namespace orvane
