/*
 * Turns a review error code into text through a switch over the enumerators, with a numeric
 * fallback for the rest.
 */
#include "platform/services/StoreReview.h"

namespace platform {

std::string errorName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::ApiNotAvailable:
        return "ApiNotAvailable";
    case ReviewErrorCode::StoreNotFound:
        return "StoreNotFound";
    case ReviewErrorCode::InvalidRequest:
        return "InvalidRequest";
    case ReviewErrorCode::InternalError:
        return "InternalError";
    case ReviewErrorCode::NetworkError:
        return "NetworkError";
    case ReviewErrorCode::NotAvailableOnThisPlatform:
        return "NotAvailableOnThisPlatform";
    }
    // Reached when an int outside the enumerators was cast to the type: 42 gives "Unknown(42)".
    return "Unknown(" + std::to_string(static_cast<int>(code)) + ")";
}

} // namespace platform
