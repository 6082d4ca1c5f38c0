#include "game/shop/AdMarkCarrier.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace game {

std::vector<IAdMarkCarrier*> AdMarkCarriersOf(const eng::GameObject& go) {
  std::vector<IAdMarkCarrier*> out;
  for (const auto& c : go.components())
    if (auto* carrier = dynamic_cast<IAdMarkCarrier*>(c.get())) out.push_back(carrier);
  std::stable_sort(out.begin(), out.end(), [](const IAdMarkCarrier* a, const IAdMarkCarrier* b) {
    return int(a->AdMarkRank()) < int(b->AdMarkRank());
  });
  return out;
}

int MarkDueAdvertisement(const eng::GameObject& go, BlocksNames blockName, int32_t countMax) {
  int marked = 0;
  // One connection per kind takes the mark (the first of its kind), and only guns, grenades and
  // cars: other kinds have no ad button to clear it with.
  bool seen[int(AdMarkOrder::Other)] = {};
  for (IAdMarkCarrier* carrier : AdMarkCarriersOf(go)) {
    int rank = int(carrier->AdMarkRank());
    if (rank < 0 || rank >= int(AdMarkOrder::Other) || seen[rank]) continue;
    seen[rank] = true;
    AdMark& mark = carrier->GetAdMark();
    mark.NeedShowAds = true;
    mark.BlockName = blockName;
    mark.CountMax = countMax;
    ++marked;
  }
  return marked;
}

}  // namespace game
